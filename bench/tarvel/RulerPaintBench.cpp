// One paint of the slide rule's window, as the hold repeat asks for one every
// 10 ms: the strips, the minimap and the cursor into the off-screen image, and
// the copy of that image to the window. The rule stands with the cursor in view
// and the slide moved, so every piece is drawn. The ratio says how many plain
// copies of a whole frame the paint costs.

#include "FrameCopyRatio.h"
#include "MainFrame.h"
#include "TarvelProgram.h"

#include "gfx/Painter.h"
#include "ui/HeadlessHost.h"
#include "ui/MessageTable.h"
#include "ui/Shell.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// The window as the user leaves it after a few gestures: the view at 420,
// the slide 141 to the right, the cursor in the middle of the window.
void setUpRule(ui::HeadlessHost& host)
{
    host.press({ 230, 80 });
    host.move({ -190, 80 });
    host.release({ -190, 80 });
    host.wait(ui::Milliseconds(600));
    host.press({ 50, 150 });
    host.move({ 191, 150 });
    host.release({ 191, 150 });
    host.wait(ui::Milliseconds(600));
    host.press({ 100, 258 });
    host.move({ 60, 258 });
    host.release({ 60, 258 });
}

// The rule as new, from no store: nothing kept is read, and the one a
// release would write cannot be made.
void startOnNoStore()
{
    ui::HeadlessHost::setSettingsFolderForNewHosts(std::nullopt);
}

void BM_PaintRule(benchmark::State& state)
{
    startOnNoStore();
    ui::HeadlessHost host(tarvelProgram());
    if (!host.start())
        std::abort();
    setUpRule(host);
    ui::FrameWindow& window = *host.shell().mainWindow();
    gfx::Bitmap screen(ui::Shell::clientSize);
    gfx::Painter painter(screen);
    ui::Message paint { ui::MessageKind::Paint };
    paint.painter = &painter;
    navkit::bench::MeasureAgainstFrameCopy(state, ui::Shell::clientSize, [&] {
        window.send(paint);
        benchmark::DoNotOptimize(screen.scanline(130));
        benchmark::ClobberMemory();
    });
}
BENCHMARK(BM_PaintRule)->Unit(benchmark::kMicrosecond);

// A move and the paint after it, as each step of a drag makes one: the slide
// held and drawn a pixel to the right, then back, each move composing the
// rule's layer anew before the copy that BM_PaintRule times alone. The held
// slide writes nothing to the store until its release.
void BM_MoveAndPaint(benchmark::State& state)
{
    startOnNoStore();
    ui::HeadlessHost host(tarvelProgram());
    if (!host.start())
        std::abort();
    setUpRule(host);
    host.press({ 50, 150 });
    int32_t x = 50;
    navkit::bench::MeasureAgainstFrameCopy(state, ui::Shell::clientSize, [&] {
        x = x == 50 ? 51 : 50;
        host.move({ x, 150 });
        benchmark::ClobberMemory();
    });
    host.release({ x, 150 });
}
BENCHMARK(BM_MoveAndPaint)->Unit(benchmark::kMicrosecond);

// A hold-repeat step the whole way: the timer tick moves the rule 20 pixels
// and the shell paints it.
void BM_HoldRepeatStep(benchmark::State& state)
{
    startOnNoStore();
    ui::HeadlessHost host(tarvelProgram());
    if (!host.start())
        std::abort();
    bool left = true;
    for (auto _ : state) {
        // Turn round well inside the limits so every step really moves.
        host.press({ left ? 60 : 200, 80 });
        host.wait(ui::Milliseconds(300 + 10 * 20));
        host.release({ left ? 60 : 200, 80 });
        host.wait(ui::Milliseconds(600));
        left = !left;
    }
    // Each round is 20 steps; items per second are steps per second.
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_HoldRepeatStep)->Unit(benchmark::kMicrosecond);

}
