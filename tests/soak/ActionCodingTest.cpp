#include "ActionCoding.h"
#include "ActionGenerator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>

namespace script {

// How a failed comparison shows an action: as its line of a script.
void PrintTo(Action const& action, std::ostream* out) { *out << formatAction(action); }

}

namespace navkit::soak {

namespace {

// Every script of the tests becomes a fuzzing seed; its actions have to come
// back from the byte form as they were. Only the odd stray number, such as a
// control a dialog test clicks to show it is ignored or a point at the ends
// of the integers, has no byte form.
TEST(ActionCoding, EveryTestScriptSurvivesTheByteForm)
{
    int scripts = 0;
    std::size_t actionsInAll = 0;
    std::size_t skippedInAll = 0;
    for (auto const& group : std::filesystem::directory_iterator(NAVKIT_TESTS_FOLDER)) {
        std::filesystem::path folder = group.path() / "scripts";
        if (!std::filesystem::is_directory(folder))
            continue;
        for (auto const& file : std::filesystem::directory_iterator(folder)) {
            if (file.path().extension() != ".play")
                continue;
            ++scripts;
            std::ifstream in(file.path());
            std::vector<Action> actions = seedActions(in);
            std::vector<Action> kept;
            for (Action const& action : actions) {
                if (!encodeActions(std::span(&action, 1)).empty())
                    kept.push_back(action);
            }
            actionsInAll += actions.size();
            skippedInAll += actions.size() - kept.size();
            int skipped = -1;
            std::vector<std::uint8_t> bytes = encodeActions(actions, &skipped);
            EXPECT_EQ(skipped, int(actions.size() - kept.size())) << file.path();
            EXPECT_EQ(decodeActions(bytes), kept) << file.path();
        }
    }
    EXPECT_GT(scripts, 10);
    EXPECT_LE(skippedInAll * 50, actionsInAll);
}

// Points on the screen and its borders take the short form, others the long
// one; what neither form holds is counted, not written wrong.
TEST(ActionCoding, PointsFarOutsideAndWhatCannotBeHeld)
{
    std::vector<Action> actions {
        { .kind = ActionKind::Tap, .point = { -8, 503 } },
        { .kind = ActionKind::Move, .point = { 247, -8 } },
        { .kind = ActionKind::Move, .point = { 248, -9 } },
        { .kind = ActionKind::Down, .point = { -32768, 32767 } },
        { .kind = ActionKind::Command, .value = 0x8012 },
        { .kind = ActionKind::Command, .value = 1 },
        { .kind = ActionKind::Wait, .value = maxWaitMilliseconds },
    };
    std::vector<Action> cannot {
        { .kind = ActionKind::Up, .point = { 40000, 0 } },
        { .kind = ActionKind::Command, .value = 0x9000 },
        { .kind = ActionKind::Wait, .value = maxWaitMilliseconds + 1 },
        { .kind = ActionKind::Dialog, .clicks = { 5000 } },
    };
    int skipped = -1;
    std::vector<std::uint8_t> bytes = encodeActions(actions, &skipped);
    EXPECT_EQ(skipped, 0);
    EXPECT_EQ(bytes.size(), 3u + 3u + 5u + 5u + 2u + 2u + 3u);
    EXPECT_EQ(decodeActions(bytes), actions);
    encodeActions(cannot, &skipped);
    EXPECT_EQ(skipped, 4);
    // What only looks at the program has no byte form, and is no loss.
    std::vector<Action> looks { { .kind = ActionKind::Png, .file = "a.png" }, { .kind = ActionKind::Dump } };
    EXPECT_TRUE(encodeActions(looks, &skipped).empty());
    EXPECT_EQ(skipped, 0);
}

// The keyboard's actions come back as they were, at the ends of what each
// argument takes; what the byte form cannot hold is counted, not written
// wrong.
TEST(ActionCoding, KeyboardActionsAndWhatCannotBeHeld)
{
    auto key = [](std::string_view name) { return ui::parseKeyName(name).value(); };
    std::vector<Action> actions {
        { .kind = ActionKind::Key, .key = key("ctrl+shift+Tab") },
        { .kind = ActionKind::Key, .key = key("KP_Enter") },
        { .kind = ActionKind::Key, .key = key("numbersign") },
        { .kind = ActionKind::Key, .key = key("alt+shift+ctrl+F12") },
        { .kind = ActionKind::Key, .key = key("~") },
        { .kind = ActionKind::KeyHold, .value = 255, .key = key("shift+Right") },
        { .kind = ActionKind::KeyHold, .value = 0, .key = key("Delete") },
        { .kind = ActionKind::TypeText, .text = "" },
        { .kind = ActionKind::TypeText, .text = "Улор 12,5 # \t" },
        { .kind = ActionKind::TypeText, .text = std::string(255, '7') },
        { .kind = ActionKind::Clipboard, .text = "  -7,25 км/ч " },
        { .kind = ActionKind::Wheel, .point = { -32768, 32767 }, .value = -100 },
        { .kind = ActionKind::ShiftWheel, .point = { -8, 503 }, .value = 100 },
        { .kind = ActionKind::Wheel, .point = { 247, -8 }, .value = 0 },
    };
    std::vector<Action> cannot {
        { .kind = ActionKind::Key, .key = { 0x1234 } },
        { .kind = ActionKind::KeyHold, .value = 256, .key = key("Left") },
        { .kind = ActionKind::TypeText, .text = std::string(256, '7') },
        { .kind = ActionKind::Clipboard, .text = "5\n6" },
        { .kind = ActionKind::ShiftWheel, .point = { 40000, 0 }, .value = 1 },
    };
    int skipped = -1;
    std::vector<std::uint8_t> bytes = encodeActions(actions, &skipped);
    EXPECT_EQ(skipped, 0);
    EXPECT_EQ(decodeActions(bytes), actions);
    encodeActions(cannot, &skipped);
    EXPECT_EQ(skipped, int(cannot.size()));
}

// The kind bytes of the stylus's actions, the commands' and the dialogs'
// mean what they meant before the keyboard came, those that stood for them
// by their value modulo 11 too: corpora and seeds made then replay as they
// did.
TEST(ActionCoding, KindBytesOfBeforeTheKeyboardKeepTheirMeaning)
{
    std::vector<std::uint8_t> bytes {
        0x11, 0x2c, 0x01,             // 17: wait 300
        0x3f, 0x02,                   // 63: answer, 2 modulo 3
        0xd6, 0x00, 0x80, 0xff, 0x7f, // 22 with both point flags: down, the long form
        0x5a, 0x08, 0x08,             // 26 with the lower half's flag: dtap
        0x1d, 0x12,                   // 29: cmd
        0x0a, 0xfb,                   // 10: select
    };
    std::vector<Action> expected {
        { .kind = ActionKind::Wait, .value = 300 },
        { .kind = ActionKind::Answer, .answer = ui::MessageBoxResult(2) },
        { .kind = ActionKind::Down, .point = { -32768, 32767 } },
        { .kind = ActionKind::DoubleTap, .point = { 0, 256 } },
        { .kind = ActionKind::Command, .value = 0x8012 },
        { .kind = ActionKind::Select, .value = -5 },
    };
    EXPECT_EQ(decodeActions(bytes), expected);
}

// What the fuzzers decode is what a failure writes into its replay script,
// so every decoded action has to read back from its line as it was.
TEST(ActionCoding, DecodedActionsReadBackFromTheirScriptLines)
{
    std::mt19937 random(5);
    std::vector<std::uint8_t> bytes(20000);
    for (std::uint8_t& b : bytes)
        b = std::uint8_t(random());
    std::set<ActionKind> kinds;
    for (Action const& action : decodeActions(bytes)) {
        kinds.insert(action.kind);
        std::string line = script::formatAction(action);
        auto parsed = script::parseLine(line);
        ASSERT_TRUE(parsed && parsed.value()) << line;
        ASSERT_EQ(*parsed.value(), action) << line;
    }
    EXPECT_EQ(kinds.size(), std::size(codedKinds));
}

// Any bytes are a stream; a stream cut short ends at its last whole action.
TEST(ActionCoding, EveryByteStringDecodes)
{
    std::vector<std::uint8_t> bytes;
    for (int b = 0; b < 256; ++b)
        bytes.push_back(std::uint8_t(b * 37 + 11));
    std::vector<Action> actions = decodeActions(bytes);
    EXPECT_FALSE(actions.empty());
    for (Action const& action : actions) {
        if (action.kind == ActionKind::Wait) {
            EXPECT_LE(action.value, maxWaitMilliseconds);
        }
        EXPECT_LE(action.clicks.size(), 4u);
    }
    EXPECT_TRUE(decodeActions(std::vector<std::uint8_t> { 0x80, 1, 2, 3 }).empty());
}

// The soak is only as good as its stream: it has to make every kind of action
// and send every command of each program's menus and toolbar.
TEST(ActionGenerator, StreamCoversEveryKindAndCommand)
{
    for (ProgramProfile profile : { kestromProfile(), tarvelProfile() }) {
        ActionGenerator generator(profile, 1);
        std::set<ActionKind> kinds;
        std::set<ui::CommandId> commands;
        for (int i = 0; i < 20000; ++i) {
            Action action = generator.next();
            kinds.insert(action.kind);
            if (action.kind == ActionKind::Command)
                commands.insert(action.value);
        }
        EXPECT_EQ(kinds.size(), std::size(codedKinds));
        for (ui::CommandId command : profile.commands)
            EXPECT_TRUE(commands.contains(command)) << std::hex << command;
    }
}

// A failing shard writes the actions as a playback script, which has to
// replay them exactly, points at the ends of the integers included.
TEST(ActionGenerator, EveryActionReadsBackFromItsScriptLine)
{
    for (ProgramProfile profile : { kestromProfile(), tarvelProfile() }) {
        ActionGenerator generator(profile, 7);
        for (int i = 0; i < 20000; ++i) {
            Action action = generator.next();
            std::string line = script::formatAction(action);
            auto parsed = script::parseLine(line);
            ASSERT_TRUE(parsed && parsed.value()) << line;
            ASSERT_EQ(*parsed.value(), action) << line;
        }
    }
}

TEST(ActionGenerator, SameSeedSameStream)
{
    ActionGenerator first(kestromProfile(), 42);
    ActionGenerator second(kestromProfile(), 42);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(first.next(), second.next());
}

}
}
