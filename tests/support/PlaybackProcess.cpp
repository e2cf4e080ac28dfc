#include "PlaybackProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace navkit::test {

ProcessOutcome runPlaybackProcess(std::filesystem::path const& playback, std::vector<std::string> const& arguments,
    std::filesystem::path const& workdir, std::filesystem::path const& config, std::filesystem::path const& out)
{
    std::vector<char const*> argv { playback.c_str() };
    for (std::string const& argument : arguments)
        argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    pid_t child = fork();
    if (child < 0)
        return {};
    if (child == 0) {
        if (chdir(workdir.c_str()) != 0)
            _exit(126);
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        if (!std::freopen(out.c_str(), "w", stdout))
            _exit(126);
        execv(playback.c_str(), const_cast<char* const*>(argv.data()));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ProcessOutcome outcome;
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    outcome.out = readText(out);
    return outcome;
}

std::string readText(std::filesystem::path const& path)
{
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

std::vector<std::string> linesOf(std::string const& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line))
        lines.push_back(line);
    return lines;
}

bool sameOutput(std::string const& actual, std::string const& expected)
{
    if (actual == expected)
        return true;
    std::vector<std::string> a = linesOf(actual);
    std::vector<std::string> e = linesOf(expected);
    std::size_t line = 0;
    while (line < a.size() && line < e.size() && a[line] == e[line])
        ++line;
    std::cerr << "output differs at line " << line + 1 << ":\n  expected: "
              << (line < e.size() ? e[line] : "(end of output)") << "\n  actual:   "
              << (line < a.size() ? a[line] : "(end of output)") << "\n--- whole output\n"
              << actual;
    return false;
}

}
