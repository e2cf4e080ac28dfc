// A whole process: playback starts the slide rule, which loads the strips of
// its first side and paints once, and ends on an empty script.

#include "ProcessStart.h"

#include <benchmark/benchmark.h>

namespace {

void ProcessStartToFirstPaint(benchmark::State& state)
{
    navkit::bench::MeasureProcessStart(state, TARVEL_PLAYBACK, "tarvel");
}
BENCHMARK(ProcessStartToFirstPaint)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}
