#include "CMainFrame.h"
#include "KestromProgram.h"

#include "gfx/Bitmap.h"
#include "gfx/Painter.h"
#include "ui/HeadlessHost.h"
#include "ui/Shell.h"

#include <benchmark/benchmark.h>

#include "FrameCopyRatio.h"
#include "ProcessStart.h"

#include <unistd.h>

#include <cstdlib>

namespace {

using namespace Kestrom;

// Values for every slot, typed in the order that keeps them all Entered: an
// entered slot is never overwritten by a solver.
void FillEverySlot(CMainFrame& frame)
{
    static constexpr double windValues[WindSheet::slotCount] = { 90, 80, 100, 108.5, 150, 340, 60, 20, 10, 10 };
    static constexpr double turnValues[TurnSheet::slotCount] = { 90, 108.5, 80, 50, 1.5, 400, 150, 25, 1.8, 2.3, 29, 2.6 };
    for (int slot = 0; slot < WindSheet::slotCount; ++slot)
        frame.windSheetForTesting().SetSlot(slot, windValues[slot], SlotState::Entered, ValueUnits::Display, Propagate::Yes);
    for (int slot = 0; slot < TurnSheet::slotCount; ++slot)
        frame.turnSheetForTesting().SetSlot(slot, turnValues[slot], SlotState::Entered, ValueUnits::Display, Propagate::Yes);
}

// The busiest screen: both sheets full, the wind page with the keypad open
// over its diagram, each paint drawing everything into the off-screen
// bitmap and copying it to the window's surface; "frame_copies" says how
// many plain copies of a whole frame it costs.
void FullRepaintOfTheBusiestScreen(benchmark::State& state)
{
    // Settings from no file: the defaults.
    ui::HeadlessHost::setSettingsFolderForNewHosts("/nonexistent/kestrom-bench");
    ui::HeadlessHost host(kestromProgram());
    if (!host.start()) {
        state.SkipWithError("the calculator did not start");
        return;
    }
    auto& frame = static_cast<CMainFrame&>(*host.shell().mainWindow());
    FillEverySlot(frame);
    host.tap({ 50, 58 });
    if (!frame.IsKeypadShown()) {
        state.SkipWithError("the keypad did not open");
        return;
    }

    gfx::Bitmap window(ui::Shell::clientSize);
    gfx::Painter painter(window);
    ui::Message paint { ui::MessageKind::Paint };
    paint.painter = &painter;
    navkit::bench::MeasureAgainstFrameCopy(state, ui::Shell::clientSize, [&] {
        frame.send(paint);
        benchmark::DoNotOptimize(window.scanline(0));
    });
}
BENCHMARK(FullRepaintOfTheBusiestScreen)->Unit(benchmark::kMicrosecond);

// In process: build the window, create it with its command bar, show and
// paint it once.
void ConstructionAndFirstPaint(benchmark::State& state)
{
    ui::HeadlessHost::setSettingsFolderForNewHosts("/nonexistent/kestrom-bench");
    for (auto _ : state) {
        ui::HeadlessHost host(kestromProgram());
        if (!host.start()) {
            state.SkipWithError("the calculator did not start");
            return;
        }
        benchmark::DoNotOptimize(host.shell().clientArea().scanline(0));
    }
}
BENCHMARK(ConstructionAndFirstPaint)->Unit(benchmark::kMicrosecond);

// A whole process: playback starts the calculator, which paints once, and
// ends on an empty script.
void ProcessStartToFirstPaint(benchmark::State& state)
{
    navkit::bench::MeasureProcessStart(state, KESTROM_PLAYBACK, "kestrom");
}
BENCHMARK(ProcessStartToFirstPaint)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}

BENCHMARK_MAIN();
