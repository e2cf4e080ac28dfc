#pragma once

// Whole processes, started and waited for: the time from process start to
// the first finished paint and the exit (the real playback program starts a
// program, which builds its window and paints once, and ends on an empty
// script), and the peak memory of such a process; each against its floor.

#include "FloorCounters.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace navkit::bench {

// The environment of the processes a benchmark starts: this one's, with the
// settings and cache folders moved into a folder of the run's own, removed
// at exit. A program played here must neither read the user's settings
// (the first paint would depend on them) nor save into them.
class ChildEnvironment {
public:
    // Nothing when the folder could not be made.
    static char** variables()
    {
        static ChildEnvironment environment;
        return environment.m_folder.empty() ? nullptr : environment.m_pointers.data();
    }

private:
    ChildEnvironment()
    {
        char folder[] = "/tmp/navkit_bench_home.XXXXXX";
        if (mkdtemp(folder) == nullptr)
            return;
        m_folder = folder;
        for (char** variable = environ; *variable != nullptr; ++variable) {
            if (std::strncmp(*variable, "XDG_CONFIG_HOME=", 16) != 0 && std::strncmp(*variable, "XDG_CACHE_HOME=", 15) != 0)
                m_texts.emplace_back(*variable);
        }
        m_texts.push_back("XDG_CONFIG_HOME=" + (m_folder / "config").string());
        m_texts.push_back("XDG_CACHE_HOME=" + (m_folder / "cache").string());
        for (std::string& text : m_texts)
            m_pointers.push_back(text.data());
        m_pointers.push_back(nullptr);
    }
    ~ChildEnvironment()
    {
        if (!m_folder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(m_folder, ignored);
        }
    }

    std::filesystem::path m_folder;
    std::vector<std::string> m_texts;
    std::vector<char*> m_pointers;
};

// Runs `arguments` (the program first) to its end, in the benchmarks' own
// environment, and tells how long it took in milliseconds; nothing when it
// could not start or did not end with status 0.
inline std::optional<double> runProcess(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    auto const start = std::chrono::steady_clock::now();
    char** const environment = ChildEnvironment::variables();
    if (environment == nullptr)
        return std::nullopt;
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environment) != 0)
        return std::nullopt;
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return std::nullopt;
    std::chrono::duration<double, std::milli> const time = std::chrono::steady_clock::now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return time.count();
}

// The largest resident set, in MiB, that `arguments` reached, as GNU time
// reports it. A process this one starts would count this one's own memory
// in its peak (it begins as a copy, or a borrower, of this one's), so a
// small program of its own, time, starts it.
inline std::optional<double> peakMebibytesOf(std::vector<std::string> const& arguments)
{
    char name[] = "/tmp/navkit_bench_peak.XXXXXX";
    int const descriptor = mkstemp(name);
    if (descriptor < 0)
        return std::nullopt;
    close(descriptor);
    std::vector<std::string> timed { "/usr/bin/time", "-f", "%M", "-o", name };
    timed.insert(timed.end(), arguments.begin(), arguments.end());
    std::optional<double> peak;
    if (runProcess(timed)) {
        std::ifstream in(name);
        double kibibytes = 0;
        if (in >> kibibytes && kibibytes > 0)
            peak = kibibytes / 1024.0;
    }
    std::remove(name);
    return peak;
}

// Process start to first paint against its floor: a trivial C++ process
// (started and waited for the same way) plus the program's first paint in
// process, `firstPaint`, which builds the window and paints it with the
// fonts already open. Each iteration times all three, one after the other.
template<typename FirstPaint>
void MeasureStartAgainstFloor(benchmark::State& state, char const* playback, char const* programName, char const* trivialProcess,
    FirstPaint&& firstPaint)
{
    std::vector<std::string> const program { playback, programName, "/dev/null" };
    std::vector<std::string> const trivial { trivialProcess };
    // Once untimed: the files in the page cache, the fonts' choices remembered.
    if (!runProcess(program) || !runProcess(trivial)) {
        state.SkipWithError("playback or the trivial process failed");
        return;
    }
    firstPaint();
    double started = 0;
    double floor = 0;
    for (auto _ : state) {
        auto const run = runProcess(program);
        auto const bare = runProcess(trivial);
        if (!run || !bare) {
            state.SkipWithError("playback or the trivial process failed");
            return;
        }
        auto const paintStart = std::chrono::steady_clock::now();
        firstPaint();
        std::chrono::duration<double, std::milli> const paint = std::chrono::steady_clock::now() - paintStart;
        started += *run;
        floor += *bare + paint.count();
        state.SetIterationTime(*run / 1000.0);
    }
    reportAgainstFloor(state, started / double(state.iterations()), floor / double(state.iterations()));
}

// Peak memory of playback playing `script` on the program against a program
// linking the same libraries that draws one frame (bench/floors).
inline void MeasurePeakMemoryAgainstFloor(benchmark::State& state, char const* playback, char const* programName, char const* script,
    char const* memoryFloor)
{
    // Once unmeasured: the fonts' choices remembered, as after a program's
    // first run, which alone starts fontconfig.
    if (!runProcess({ playback, programName, "/dev/null" })) {
        state.SkipWithError("playback failed");
        return;
    }
    double peak = 0;
    double floor = 0;
    for (auto _ : state) {
        auto const run = peakMebibytesOf({ playback, programName, script });
        auto const bare = peakMebibytesOf({ memoryFloor });
        if (!run || !bare) {
            state.SkipWithError("playback or the floor program failed");
            return;
        }
        peak += *run;
        floor += *bare;
        state.SetIterationTime(1);
    }
    reportAgainstFloor(state, peak / double(state.iterations()), floor / double(state.iterations()));
}

}
