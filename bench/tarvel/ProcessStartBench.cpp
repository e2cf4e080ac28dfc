// Whole processes: playback starts the slide rule, which loads the strips of
// its first side and paints once, and ends on an empty script, against a
// trivial process and the same first paint in process; and its peak memory
// over the busiest screen's script against a program that links the same
// libraries and draws one frame.

#include "ProcessStart.h"
#include "TarvelProgram.h"

#include "ui/HeadlessHost.h"
#include "ui/Shell.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void FirstPaintInProcess()
{
    ui::HeadlessHost::setSettingsFolderForNewHosts(std::nullopt);
    ui::HeadlessHost host(tarvelProgram());
    if (!host.start())
        std::abort();
    benchmark::DoNotOptimize(host.shell().clientArea().scanline(0));
}

void ProcessStartToFirstPaint(benchmark::State& state)
{
    navkit::bench::MeasureStartAgainstFloor(state, TARVEL_PLAYBACK, "tarvel", NAVKIT_TRIVIAL_PROCESS, FirstPaintInProcess);
}
BENCHMARK(ProcessStartToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(100)->UseManualTime();

void PeakMemoryHeadless(benchmark::State& state)
{
    navkit::bench::MeasurePeakMemoryAgainstFloor(state, TARVEL_PLAYBACK, "tarvel", TARVEL_BUSIEST_SCRIPT, NAVKIT_MEMORY_FLOOR);
}
BENCHMARK(PeakMemoryHeadless)->Iterations(1)->UseManualTime();

}
