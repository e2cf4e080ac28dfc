#pragma once

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace settings_save {

namespace fs = std::filesystem;

// A running playback of the calculator whose output is read line by line:
// each line is a dump, which the scripts here write to mark how far they got.
// What it prints on its error stream goes to a file.
class PlaybackProcess {
public:
    PlaybackProcess(fs::path const& script, fs::path const& configHome, std::vector<std::string> const& extraEnvironment = {},
        fs::path const& errorFile = "/dev/null")
    {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

        std::vector<std::string> environment;
        for (char** entry = environ; *entry; ++entry) {
            std::string_view const text(*entry);
            if (text.starts_with("XDG_CONFIG_HOME=") || text.starts_with("NAVKIT_CRASH_AFTER_SAVE_STEP="))
                continue;
            environment.emplace_back(text);
        }
        environment.push_back("XDG_CONFIG_HOME=" + configHome.string());
        environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
        std::vector<char*> environmentPointers;
        for (auto& entry : environment)
            environmentPointers.push_back(entry.data());
        environmentPointers.push_back(nullptr);

        std::string program = NAVKIT_PLAYBACK;
        std::string name = "kestrom";
        std::string scriptPath = script.string();
        char* arguments[] = { program.data(), name.data(), scriptPath.data(), nullptr };
        if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, arguments, environmentPointers.data()) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeEnds[1]);
        m_output = pipeEnds[0];
    }

    PlaybackProcess(PlaybackProcess const&) = delete;
    PlaybackProcess& operator=(PlaybackProcess const&) = delete;

    ~PlaybackProcess()
    {
        if (m_pid > 0 && !m_reaped) {
            ::kill(m_pid, SIGKILL);
            (void)waitForEnd();
        }
        if (m_output >= 0)
            ::close(m_output);
    }

    bool isRunning() const { return m_pid > 0; }

    // Blocks until the next line of output has come, or the output ended;
    // the line is kept as lastLine().
    bool waitForLine()
    {
        m_line.clear();
        char c = 0;
        while (true) {
            ssize_t const got = ::read(m_output, &c, 1);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return false;
            if (c == '\n')
                return true;
            m_line.push_back(c);
        }
    }
    std::string const& lastLine() const { return m_line; }

    // The wait status once the process has ended.
    int waitForEnd()
    {
        int status = 0;
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) { }
        m_reaped = true;
        return status;
    }

    void kill() { ::kill(m_pid, SIGKILL); }

private:
    pid_t m_pid { -1 };
    int m_output { -1 };
    bool m_reaped { false };
    std::string m_line;
};

}
