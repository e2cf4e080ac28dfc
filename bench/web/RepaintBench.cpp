#include "KestromProgram.h"
#include "TarvelProgram.h"

#include "gfx/Bitmap.h"
#include "gfx/Painter.h"
#include "script/Player.h"
#include "script/Script.h"
#include "ui/FrameWindow.h"
#include "ui/MessageTable.h"
#include "ui/ProgramDescription.h"
#include "ui/Shell.h"
#include "ui/HeadlessHost.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

// The native half of the browser's repaint figure (bench/web/bench.mjs): the
// program is brought to its busiest screen by the same script the browser
// plays, then its main window paints into a surface of its own, as the web
// host's navkit.benchRepaint() does.
namespace {

void RepaintAfterScript(benchmark::State& state, ui::ProgramDescription const& program, char const* scriptFile)
{
    // Settings in memory alone: the defaults, and nothing kept between runs. as in a fresh browser profile.
    ui::HeadlessHost::setSettingsFolderForNewHosts(std::nullopt);
    std::ifstream in(scriptFile);
    std::stringstream text;
    text << in.rdbuf();
    auto actions = script::parseScript(text.str());
    if (!in || !actions) {
        state.SkipWithError("the script cannot be read");
        return;
    }
    script::PlayObserver quiet;
    script::Player player(program, quiet);
    if (!player.start()) {
        state.SkipWithError("the program did not start");
        return;
    }
    for (script::Action const& action : actions.value()) {
        if (!player.play(action)) {
            state.SkipWithError("the script did not play");
            return;
        }
    }
    ui::FrameWindow* window = player.host().shell().mainWindow();
    gfx::Bitmap surface(ui::Shell::clientSize);
    gfx::Painter painter(surface);
    ui::Message paint { ui::MessageKind::Paint };
    paint.painter = &painter;
    for (auto _ : state) {
        window->send(paint);
        benchmark::DoNotOptimize(surface.scanline(0));
    }
}

void KestromRepaint(benchmark::State& state) { RepaintAfterScript(state, kestromProgram(), KESTROM_BUSIEST_SCRIPT); }
void TarvelRepaint(benchmark::State& state) { RepaintAfterScript(state, tarvelProgram(), TARVEL_BUSIEST_SCRIPT); }

}

BENCHMARK(KestromRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(TarvelRepaint)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
