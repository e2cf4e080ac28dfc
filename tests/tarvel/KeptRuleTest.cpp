// Where the rule was left, kept between runs in the slide rule's settings
// store and found again by the next start.

#include "KeptRule.h"
#include "LessonTable.h"
#include "MainFrame.h"
#include "RulerCommands.h"
#include "TarvelProgram.h"

#include "ConfigFolder.h"
#include "PlaybackProcess.h"
#include "PlaybackRun.h"

#include "store/SaveStep.h"
#include "ui/HeadlessHost.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace tarvel {

// A rule that failed a comparison is printed by its offsets, not as bytes.
// GoogleTest finds this beside RulerState only; internal to this test.
static void PrintTo(RulerState const& rule, std::ostream* out)
{
    *out << "view " << rule.viewOffset << ", slide " << rule.slideOffset << ", cursor " << rule.cursorOffset << ", side "
         << rule.side << (rule.cursorClamped ? ", clamped" : "");
}

}

namespace tarvel::test {

namespace {

std::string const exportHeader = "Windows Registry Editor Version 5.00\n\n";
std::string const desktopOfToday = exportHeader + "[HKEY_CURRENT_USER\\Software\\Tarvel\\Desktop]\n\"Scale\"=hex(4):03\n\"Night\"=hex(4):00\n";

std::string dword(char const* name, uint32_t value)
{
    char text[64];
    std::snprintf(text, sizeof text, "\"%s\"=dword:%08x\n", name, value);
    return text;
}

std::string workSection(int32_t view, int32_t slide, int32_t cursor, int32_t side, int32_t clamp)
{
    return "[HKEY_CURRENT_USER\\Software\\Tarvel\\Work]\n" + dword("View", uint32_t(view)) + dword("Slide", uint32_t(slide))
        + dword("Cursor", uint32_t(cursor)) + dword("Side", uint32_t(side)) + dword("Clamp", uint32_t(clamp));
}

class KeptRuleTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    void start()
    {
        m_host = std::make_unique<ui::HeadlessHost>(tarvelProgram());
        ASSERT_TRUE(m_host->start());
    }
    void restart(std::string const& file)
    {
        m_config.writeSettings(file);
        start();
    }

    ui::HeadlessHost& host() { return *m_host; }
    CMainFrame const& frame() { return static_cast<CMainFrame const&>(*m_host->shell().mainWindow()); }
    RulerState const& rule() { return frame().rule(); }

    void drag(gfx::Point from, int dx)
    {
        host().press(from);
        for (int step = 1; step <= 5; ++step)
            host().move({ from.x + dx * step / 5, from.y });
        host().release({ from.x + dx, from.y });
        host().wait(ui::Milliseconds(600));
    }

    navkit::test::ConfigFolder m_config { "tarvel" };
    std::unique_ptr<ui::HeadlessHost> m_host;
};

TEST_F(KeptRuleTest, AStartFindsTheRuleWhereItWasLeft)
{
    drag({ 115, 258 }, -40);
    drag({ 60, 150 }, -141);
    drag({ 230, 80 }, -190);
    ASSERT_EQ(host().command(command::side2), ui::CommandOutcome::Carried);
    ASSERT_EQ(host().command(command::clampCursor), ui::CommandOutcome::Carried);
    RulerState left = rule();
    ASSERT_NE(left.slideOffset, 0);
    ASSERT_NE(left.viewOffset, 0);
    ASSERT_NE(left.cursorOffset, 0);

    start();
    EXPECT_EQ(rule(), left);
    // The history starts afresh, on the rule as found: a gesture and its
    // undo lead back to it.
    EXPECT_EQ(frame().history().count, 0);
    EXPECT_EQ(host().command(command::undo), ui::CommandOutcome::Disabled);
    drag({ 60, 150 }, 30);
    ASSERT_NE(rule(), left);
    EXPECT_EQ(host().command(command::undo), ui::CommandOutcome::Carried);
    EXPECT_EQ(rule(), left);
}

// Two rules in one process, each on a folder of its own that is not the one
// new hosts are given: each starts from its own file and saves only there.
TEST_F(KeptRuleTest, EachRuleKeepsToTheStoreItsHostHandsIt)
{
    auto const first = m_config.path() / "first";
    auto const second = m_config.path() / "second";
    auto const settingsIn = [](std::filesystem::path const& folder) { return folder / "tarvel" / "settings.reg"; };
    std::string const secondFile = exportHeader + workSection(0, 300, 0, 1, 0);
    std::filesystem::create_directories(settingsIn(second).parent_path());
    std::ofstream(settingsIn(second), std::ios::binary) << secondFile;

    ui::HeadlessHost one(tarvelProgram());
    one.setSettingsStore(store::SettingsStore::inFolder(first, "tarvel"));
    ui::HeadlessHost other(tarvelProgram());
    other.setSettingsStore(store::SettingsStore::inFolder(second, "tarvel"));
    ASSERT_TRUE(one.start());
    ASSERT_TRUE(other.start());
    auto const ruleOf = [](ui::HeadlessHost& host) { return static_cast<CMainFrame const&>(*host.shell().mainWindow()).rule(); };
    EXPECT_EQ(ruleOf(one), RulerState {});
    EXPECT_EQ(ruleOf(other), (RulerState { 0, 300, 0, 1, false }));

    ASSERT_EQ(one.command(command::side2), ui::CommandOutcome::Carried);
    ASSERT_TRUE(std::filesystem::exists(settingsIn(first)));
    EXPECT_EQ(navkit::test::readText(settingsIn(second)), secondFile);
    EXPECT_FALSE(std::filesystem::exists(m_config.settingsFile()));
    auto const kept = loadKeptRule(store::SettingsStore::inFolder(first, "tarvel"));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->side, 1);
}

TEST_F(KeptRuleTest, TheSecondSideShowsItsOwnStripsAfterAStart)
{
    ASSERT_EQ(host().command(command::side2), ui::CommandOutcome::Carried);
    gfx::Bitmap side2 = host().shell().clientArea();
    start();
    EXPECT_EQ(rule().side, 1);
    EXPECT_TRUE(host().shell().clientArea() == side2);
    EXPECT_TRUE(frame().commandState(command::side2).isChecked());
}

TEST_F(KeptRuleTest, AGestureWritesOnceWhenItEnds)
{
    static int saves = 0;
    saves = 0;
    store::setSaveStepObserver([](store::SaveStep step) {
        if (step == store::SaveStep::Renamed)
            ++saves;
    });
    drag({ 60, 150 }, -100);
    EXPECT_EQ(saves, 1);
    // The hold repeat steps the whole rule thirty times: one write, at the
    // release.
    host().press({ 200, 80 });
    host().wait(ui::Milliseconds(300 + 10 * 30));
    EXPECT_EQ(saves, 1);
    host().release({ 200, 80 });
    EXPECT_EQ(saves, 2);
    // A tap that moves nothing writes nothing.
    host().tap({ 120, 20 });
    host().wait(ui::Milliseconds(600));
    EXPECT_EQ(saves, 2);
    store::setSaveStepObserver(nullptr);
}

TEST_F(KeptRuleTest, AStoreOfTodayReadsTheSameAndKeepsItsValuesAsTheyWere)
{
    restart(desktopOfToday);
    EXPECT_EQ(rule(), RulerState {});
    start();
    EXPECT_EQ(m_config.readSettings(), desktopOfToday);
    drag({ 60, 150 }, -100);
    std::string stored = m_config.readSettings();
    EXPECT_EQ(stored.rfind(desktopOfToday, 0), 0u) << stored;
}

struct BrokenRule {
    char const* name;
    std::string section;
};

void PrintTo(BrokenRule const& broken, std::ostream* out) { *out << broken.name; }

class BrokenRuleTest : public KeptRuleTest, public ::testing::WithParamInterface<BrokenRule> { };

std::string const section = "[HKEY_CURRENT_USER\\Software\\Tarvel\\Work]\n";

BrokenRule const brokenRules[] = {
    { "view_past_its_far_bound", workSection(1057, 0, 0, 0, 0) },
    { "view_past_its_near_bound", workSection(-13, 0, 0, 0, 0) },
    { "slide_at_its_limit", workSection(0, 1200, 0, 0, 0) },
    { "slide_at_its_other_limit", workSection(0, -1200, 0, 0, 0) },
    { "cursor_at_its_limit", workSection(0, 0, 88, 0, 0) },
    { "cursor_at_its_other_limit", workSection(0, 0, -1134, 0, 0) },
    { "side_three", workSection(0, 0, 0, 2, 0) },
    { "side_negative", workSection(0, 0, 0, -1, 0) },
    { "clamp_two", workSection(0, 0, 0, 0, 2) },
    { "view_missing",
        section + dword("Slide", 5) + dword("Cursor", 5) + dword("Side", 0) + dword("Clamp", 0) },
    { "view_of_one_byte",
        section + "\"View\"=hex(4):05\n" + dword("Slide", 5) + dword("Cursor", 5) + dword("Side", 0) + dword("Clamp", 0) },
    { "view_as_text",
        section + "\"View\"=\"5\"\n" + dword("Slide", 5) + dword("Cursor", 5) + dword("Side", 0) + dword("Clamp", 0) },
    { "side_as_binary", section + dword("View", 5) + dword("Slide", 5) + dword("Cursor", 5) + "\"Side\"=hex:01,00,00,00\n" + dword("Clamp", 0) },
};

TEST_P(BrokenRuleTest, GivesTheRuleAsNewAndIsReplacedByTheNextMove)
{
    restart(desktopOfToday + "\n" + GetParam().section);
    EXPECT_EQ(rule(), RulerState {});
    EXPECT_EQ(frame().history().count, 0);
    drag({ 60, 150 }, -100);
    RulerState moved = rule();
    start();
    EXPECT_EQ(rule(), moved);
}

INSTANTIATE_TEST_SUITE_P(Entries, BrokenRuleTest, ::testing::ValuesIn(brokenRules),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(KeptRuleTest, TheFarthestPlacesAnyMoveReachesComeBack)
{
    for (RulerState far : { RulerState { -12, -1199, 87, 1, true }, RulerState { 1056, 1199, -1133, 0, false } }) {
        restart(exportHeader + workSection(far.viewOffset, far.slideOffset, far.cursorOffset, far.side, far.cursorClamped));
        EXPECT_EQ(rule(), far);
    }
}

// A lesson may end anywhere its steps put the rule: every one is a place
// the store takes back.
TEST(KeptRule, EveryPlaceALessonSetsIsKept)
{
    navkit::test::ConfigFolder config { "tarvel" };
    store::SettingsStore store = store::SettingsStore::inFolder(config.path(), "tarvel");
    int positions = 0;
    for (LessonStep const& step : lessonSteps()) {
        if (step.lessonId == 0 || !step.setPosition)
            continue;
        RulerState placed { step.viewOffset, step.slideOffset, step.cursorOffset, step.side, step.cursorClamped == 1 };
        saveKeptRule(store, placed);
        EXPECT_EQ(loadKeptRule(store), placed) << "lesson " << step.lessonId;
        ++positions;
    }
    EXPECT_GT(positions, 100);
}

// Two playback runs on one store, as two starts of the program.
TEST(KeptRulePlayback, TheSecondRunShowsTheRuleTheFirstLeft)
{
    navkit::test::ConfigFolder config { "tarvel" };
    navkit::test::PlaybackRun first = navkit::test::runPlayback(tarvelProgram(),
        "down 60 150\nmove 100 150\nmove 160 150\nup 160 150\nwait 600\nkey Tab\nwheel 120 80 -3\ndump\n");
    ASSERT_EQ(first.status, 0) << first.err;
    navkit::test::PlaybackRun second = navkit::test::runPlayback(tarvelProgram(), "dump\n");
    ASSERT_EQ(second.status, 0) << second.err;
    auto positionOf = [](std::string const& dump) {
        auto to = dump.find(",\"historyCount\"");
        return to == std::string::npos ? std::string() : dump.substr(0, to);
    };
    EXPECT_NE(positionOf(first.out).find("\"side\":1"), std::string::npos) << first.out;
    EXPECT_EQ(positionOf(second.out), positionOf(first.out));
    EXPECT_NE(second.out.find("\"historyCount\":0,"), std::string::npos) << second.out;
}

}

}
