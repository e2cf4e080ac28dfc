#include "CMainFrame.h"
#include "KestromProgram.h"

#include "gfx/Bitmap.h"
#include "gfx/Painter.h"
#include "ui/HeadlessHost.h"
#include "ui/Shell.h"

#include <benchmark/benchmark.h>

#include "script/Player.h"
#include "script/Script.h"

#include "FrameCopyRatio.h"
#include "ProcessStart.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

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
// over its diagram, each paint drawing everything; the ratio says how many
// plain copies of a whole frame it costs.
void FullRepaintOfTheBusiestScreen(benchmark::State& state)
{
    // Settings in memory alone: the defaults, and nothing kept between runs.
    ui::HeadlessHost::setSettingsFolderForNewHosts(std::nullopt);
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
void FirstPaintInProcess()
{
    ui::HeadlessHost::setSettingsFolderForNewHosts(std::nullopt);
    ui::HeadlessHost host(kestromProgram());
    if (!host.start())
        std::abort();
    benchmark::DoNotOptimize(host.shell().clientArea().scanline(0));
}

void ConstructionAndFirstPaint(benchmark::State& state)
{
    for (auto _ : state)
        FirstPaintInProcess();
}
BENCHMARK(ConstructionAndFirstPaint)->Unit(benchmark::kMicrosecond);

// A whole process: playback starts the calculator, which paints once, and
// ends on an empty script; against a trivial process and the same first
// paint in process.
void ProcessStartToFirstPaint(benchmark::State& state)
{
    navkit::bench::MeasureStartAgainstFloor(state, KESTROM_PLAYBACK, "kestrom", NAVKIT_TRIVIAL_PROCESS, FirstPaintInProcess);
}
BENCHMARK(ProcessStartToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(100)->UseManualTime();

// The largest resident set of playback over the busiest screen's script,
// against a program that links the same libraries and draws one frame.
void PeakMemoryHeadless(benchmark::State& state)
{
    navkit::bench::MeasurePeakMemoryAgainstFloor(state, KESTROM_PLAYBACK, "kestrom", KESTROM_BUSIEST_SCRIPT, NAVKIT_MEMORY_FLOOR);
}
BENCHMARK(PeakMemoryHeadless)->Iterations(1)->UseManualTime();

// The calculator brought to its busiest screen through playback, by the
// script the browser benchmark plays.
class BusiestScreen {
public:
    BusiestScreen()
        : m_player(kestromProgram(), m_quiet)
    {
        ui::HeadlessHost::setSettingsFolderForNewHosts(std::nullopt);
        std::ifstream in(KESTROM_BUSIEST_SCRIPT);
        std::stringstream text;
        text << in.rdbuf();
        auto actions = script::parseScript(text.str());
        m_ready = in && actions && m_player.start();
        for (std::size_t i = 0; m_ready && i < actions.value().size(); ++i)
            m_ready = bool(m_player.play(actions.value()[i]));
    }

    bool ready() const { return m_ready; }
    script::Player& player() { return m_player; }

    // The actions of a script text, which the benchmark wrote itself.
    static std::vector<script::Action> actionsOf(std::string_view text)
    {
        auto actions = script::parseScript(text);
        if (!actions)
            std::abort();
        return actions.value();
    }

private:
    script::PlayObserver m_quiet;
    script::Player m_player;
    bool m_ready { false };
};

// One keypad tap as playback plays it, press, release and the repaints they
// ask for, on the busiest screen: a digit, then the backspace that takes it
// away, so that every tap changes the entry line.
void KeypadTapThroughPlayback(benchmark::State& state)
{
    BusiestScreen screen;
    if (!screen.ready()) {
        state.SkipWithError("the busiest screen was not reached");
        return;
    }
    auto const taps = BusiestScreen::actionsOf("tap 135 135\ntap 205 70\n");
    std::size_t next = 0;
    navkit::bench::MeasureAgainstFrameCopy(state, ui::Shell::clientSize, [&] {
        if (!screen.player().play(taps[next]))
            std::abort();
        next = (next + 1) % taps.size();
    });
}
BENCHMARK(KeypadTapThroughPlayback)->Unit(benchmark::kMicrosecond);

// Nothing grows with use: the time of one action of a round of entries
// (a row, clear, a digit, OK: a solve and a snapshot each round) over the
// 1,000 actions after the first 1,000, and over the last 1,000 of 300,000.
// The figure is the late time, the floor the early one.
void TimePerActionWithUse(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    constexpr int block = 1000;
    constexpr int total = 300'000;
    BusiestScreen screen;
    if (!screen.ready()) {
        state.SkipWithError("the busiest screen was not reached");
        return;
    }
    auto const round = BusiestScreen::actionsOf("tap 50 58\ntap 70 70\ntap 135 135\ntap 205 187\n");
    for (auto _ : state) {
        std::vector<double> blocks;
        for (int done = 0; done < total; done += block) {
            auto const start = Clock::now();
            for (int i = 0; i < block; ++i) {
                if (!screen.player().play(round[std::size_t(done + i) % round.size()]))
                    std::abort();
            }
            std::chrono::duration<double, std::micro> const time = Clock::now() - start;
            blocks.push_back(time.count() / block);
        }
        // The median of five blocks on each side, so that one block slowed by
        // the machine's other work does not decide.
        auto medianOf = [](std::vector<double> five) {
            std::sort(five.begin(), five.end());
            return five[five.size() / 2];
        };
        double const early = medianOf({ blocks.begin() + 1, blocks.begin() + 6 });
        double const late = medianOf({ blocks.end() - 5, blocks.end() });
        navkit::bench::reportAgainstFloor(state, late, early);
    }
}
BENCHMARK(TimePerActionWithUse)->Unit(benchmark::kSecond)->Iterations(1);

}

BENCHMARK_MAIN();
