#pragma once

// A repaint measured against the floor of any repaint: one copy of a whole
// frame from one surface to another, the last step of every paint. Both are
// timed in the same run, one right after the other, so the ratio holds on a
// slow machine or a busy one as it does on a quiet one.

#include "gfx/Bitmap.h"
#include "gfx/Painter.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace navkit::bench {

// Runs the benchmark's loop over `repaint`, then as many copies of a `frame`
// sized surface, and reports the copy's time ("frame_copy_us") and how many
// copies one repaint costs ("frame_copies").
template<typename Repaint>
void MeasureAgainstFrameCopy(benchmark::State& state, gfx::Size frame, Repaint&& repaint)
{
    using Clock = std::chrono::steady_clock;
    auto const repaintStart = Clock::now();
    for (auto _ : state)
        repaint();
    auto const repaintTime = Clock::now() - repaintStart;

    gfx::Bitmap source(frame, gfx::Color::fromRgb(128, 128, 128));
    gfx::Bitmap target(frame);
    gfx::Painter painter(target);
    auto const copyStart = Clock::now();
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) {
        painter.bitBlt({ 0, 0 }, frame, source, { 0, 0 });
        benchmark::DoNotOptimize(target.scanline(0));
        benchmark::ClobberMemory();
    }
    auto const copyTime = Clock::now() - copyStart;

    if (state.iterations() == 0 || copyTime.count() <= 0)
        return;
    std::chrono::duration<double, std::micro> const copyMicroseconds = copyTime;
    state.counters["frame_copy_us"] = copyMicroseconds.count() / double(state.iterations());
    state.counters["frame_copies"] = double(repaintTime.count()) / double(copyTime.count());
}

}
