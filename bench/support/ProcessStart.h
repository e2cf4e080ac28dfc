#pragma once

// The time from process start to the first finished paint, and the exit: the
// real playback program starts a program, which builds its window and paints
// once, and ends on an empty script.

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <string>

extern char** environ;

namespace navkit::bench {

inline void MeasureProcessStart(benchmark::State& state, char const* playback, char const* programName)
{
    std::string program = playback;
    std::string name = programName;
    std::string script = "/dev/null";
    char* arguments[] = { program.data(), name.data(), script.data(), nullptr };
    for (auto _ : state) {
        pid_t child = 0;
        if (posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0) {
            state.SkipWithError("playback could not be started");
            return;
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("playback failed");
            return;
        }
    }
}

}
