// A whole process: playback starts the slide rule, which loads the strips of
// its first side and paints once, and ends on an empty script. Start-up of
// the process, the strip images and the first paint, and the exit.

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

void ProcessStartToFirstPaint(benchmark::State& state)
{
    char program[] = TARVEL_PLAYBACK;
    char name[] = "tarvel";
    char script[] = "/dev/null";
    char* arguments[] = { program, name, script, nullptr };
    for (auto _ : state) {
        pid_t child = 0;
        if (posix_spawn(&child, program, nullptr, nullptr, arguments, environ) != 0) {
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
BENCHMARK(ProcessStartToFirstPaint)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}
