#include "FramedemoProgram.h"
#include "PlaybackRun.h"
#include "PngFile.h"
#include "ui/HeadlessHost.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

using navkit::test::runPlayback;

TEST(Playback, CommentsAndBlankLinesAreSkipped)
{
    auto run = runPlayback(framedemoProgram(), "# only a comment\n\n   \t\ncmd 0x8023   # refused\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "disabled 0x8023\n");
    EXPECT_EQ(run.err, "");
}

TEST(Playback, CommandIdentifiersPrintInFourLowerCaseHexDigits)
{
    auto run = runPlayback(framedemoProgram(), "cmd 1\ncmd 0X7ABC\ncmd 65535\n");
    EXPECT_EQ(run.out, "disabled 0x0001\ndisabled 0x7abc\ndisabled 0xffff\n");
}

struct BadLine {
    char const* line;
    char const* message;
};

class BadLines : public ::testing::TestWithParam<BadLine> { };

TEST_P(BadLines, StopTheRunWithStatusTwoNamingTheLine)
{
    auto run = runPlayback(framedemoProgram(), std::string("tap 1 1\n") + GetParam().line + "\ncmd 0x8023\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string("playback: line 2: ") + GetParam().message + "\n");
}

INSTANTIATE_TEST_SUITE_P(Playback, BadLines,
    ::testing::Values(BadLine { "Tap 1 1", "unknown action \"Tap\"" },
        BadLine { "tap 1", "\"tap\" takes 2 values" },
        BadLine { "tap 1 2 3", "\"tap\" takes 2 values" },
        BadLine { "tap 0x10 2", "\"0x10\" is not a number (x)" },
        BadLine { "move 1.5 2", "\"1.5\" is not a number (x)" },
        BadLine { "down 99999999999 0", "\"99999999999\" is not a number (x)" },
        BadLine { "wait", "\"wait\" takes 1 value" },
        BadLine { "wait 1e3", "\"1e3\" is not a number of milliseconds from 0 to 86400000" },
        BadLine { "cmd -", "\"-\" is not a number (command)" },
        BadLine { "answer maybe", "\"maybe\" is not an answer (yes, no, ok)" },
        BadLine { "dialog 1000 x", "\"x\" is not a number (control)" },
        BadLine { "select one", "\"one\" is not a number (item)" },
        BadLine { "dump now", "\"dump\" takes 0 values" }));

TEST(Playback, PicturesShowTheClientAreaAndTheWholeScreen)
{
    auto folder = std::filesystem::temp_directory_path() / ("navkit_playback_test." + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    auto client = folder / "client.png";
    auto screen = folder / "screen.png";
    auto run = runPlayback(framedemoProgram(), "tap 30 40\npng " + client.string() + "\nscreen " + screen.string() + "\n");
    ASSERT_EQ(run.status, 0) << run.err;

    ui::HeadlessHost host(framedemoProgram());
    ASSERT_TRUE(host.start());
    host.tap({ 30, 40 });
    auto clientPicture = navkit::test::readPng(client);
    auto screenPicture = navkit::test::readPng(screen);
    ASSERT_TRUE(clientPicture && screenPicture);
    EXPECT_EQ(clientPicture.value().size(), (gfx::Size { 240, 268 }));
    EXPECT_EQ(screenPicture.value().size(), (gfx::Size { 240, 294 }));
    EXPECT_EQ(navkit::test::comparePixels(clientPicture.value(), host.shell().clientArea()).count, 0);
    EXPECT_EQ(navkit::test::comparePixels(screenPicture.value(), host.shell().screen()).count, 0);
    std::filesystem::remove_all(folder);
}

TEST(Playback, APictureThatCannotBeWrittenFailsTheRun)
{
    auto run = runPlayback(framedemoProgram(), "png /nonexistent-folder/x.png\ndump\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("line 1"), std::string::npos);
}

}
