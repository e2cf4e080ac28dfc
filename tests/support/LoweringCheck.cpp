// Proves the lowering of one playback script to input alone: plays the script
// as it is, lowers it (playback --lower, and --lower-json for a driver outside),
// plays the lowered script with the message boxes and dialogs taking its input
// (--modal-input), and requires of the two runs the same pictures, pixel for
// pixel, and the same output but for the lines of commands found disabled
// (which the lowered script keeps as comments, having no commands).
//
//   lowering_check PLAYBACK PROGRAM SCRIPT WORKDIR [--config DIR]
//
// WORKDIR then holds original/ (the pictures and output of the script as it
// is), lowered.play, lowered.json and replayed/ (those of the lowered script).

#include "PlaybackProcess.h"
#include "PngFile.h"

#include "script/LoweredJson.h"
#include "script/Script.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using navkit::test::linesOf;
using navkit::test::runPlaybackProcess;

namespace {

// A folder to run playback in, with a settings store of its own seeded from
// `seed` (when there is one), so that no run sees what another saved.
fs::path freshRunFolder(fs::path const& folder, fs::path const& seed)
{
    fs::create_directories(folder / "config");
    if (!seed.empty())
        fs::copy(seed, folder / "config", fs::copy_options::recursive);
    return folder;
}

bool holdsInputOnly(std::string const& lowered)
{
    auto actions = script::parseScript(lowered);
    if (!actions) {
        std::cerr << "the lowered script does not read back: " << actions.error().message << '\n';
        return false;
    }
    for (script::Action const& action : actions.value()) {
        switch (action.kind) {
        case script::ActionKind::Command:
        case script::ActionKind::Answer:
        case script::ActionKind::Dialog:
        case script::ActionKind::Select:
            std::cerr << "the lowered script holds \"" << script::formatAction(action) << "\"\n";
            return false;
        default:
            break;
        }
    }
    return true;
}

std::string withoutDisabledCommands(std::string const& output)
{
    std::string kept;
    for (std::string const& line : linesOf(output)) {
        if (!line.starts_with("disabled "))
            kept += line + '\n';
    }
    return kept;
}

std::set<fs::path> picturesIn(fs::path const& folder)
{
    std::set<fs::path> names;
    for (auto const& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".png")
            names.insert(entry.path().filename());
    }
    return names;
}

bool samePictures(fs::path const& original, fs::path const& replayed)
{
    std::set<fs::path> const names = picturesIn(original);
    if (names != picturesIn(replayed)) {
        std::cerr << "the lowered script writes other pictures than the script\n";
        return false;
    }
    bool same = true;
    for (fs::path const& name : names) {
        auto expected = navkit::test::readPng(original / name);
        auto actual = navkit::test::readPng(replayed / name);
        if (!actual || !expected) {
            std::cerr << (actual ? expected.error().message : actual.error().message) << '\n';
            same = false;
            continue;
        }
        auto difference = navkit::test::comparePixels(actual.value(), expected.value());
        if (difference.count != 0) {
            std::cerr << name.string() << ": " << navkit::test::describe(difference) << '\n';
            same = false;
        }
    }
    return same;
}

// The JSON form carries, at each dump, the state the script printed there.
bool jsonDumpsAreTheScripts(std::string const& json, std::string const& output)
{
    std::vector<std::string> expected;
    for (std::string const& line : linesOf(output)) {
        if (line.starts_with("{")) {
            script::LoweredStep dump { script::Action { .kind = script::ActionKind::Dump }, line };
            expected.push_back(*script::loweredStepJson(dump));
        }
    }
    std::vector<std::string> actual;
    for (std::string const& line : linesOf(json)) {
        if (line.starts_with("{\"do\":\"dump\""))
            actual.push_back(line);
    }
    if (actual != expected) {
        std::cerr << "the dumps of --lower-json are not the script's (" << actual.size() << " against " << expected.size() << ")\n";
        return false;
    }
    return true;
}

}

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::cerr << "usage: lowering_check PLAYBACK PROGRAM SCRIPT WORKDIR [--config DIR]\n";
        return 2;
    }
    fs::path const playback = argv[1];
    std::string const program = argv[2];
    fs::path const script = fs::absolute(argv[3]);
    fs::path const workdir = fs::absolute(argv[4]);
    fs::path seed;
    if (argc >= 7 && std::string(argv[5]) == "--config")
        seed = argv[6];

    std::error_code error;
    fs::remove_all(workdir, error);
    fs::path const original = freshRunFolder(workdir / "original", seed);
    fs::path const lowering = freshRunFolder(workdir / "lowering", seed);
    fs::path const loweringToJson = freshRunFolder(workdir / "lowering_json", seed);
    fs::path const replayed = freshRunFolder(workdir / "replayed", seed);
    fs::path const loweredScript = workdir / "lowered.play";

    auto played = runPlaybackProcess(playback, { program, script }, original, original / "config", original / "stdout.txt");
    auto lowered = runPlaybackProcess(playback, { "--lower", program, script }, lowering, lowering / "config", loweredScript);
    auto json = runPlaybackProcess(playback, { "--lower-json", program, script }, loweringToJson, loweringToJson / "config", workdir / "lowered.json");
    if (lowered.status != 0 || json.status != 0) {
        std::cerr << "playback --lower ended with status " << lowered.status << ", --lower-json with " << json.status << '\n';
        return 1;
    }
    auto replay = runPlaybackProcess(playback, { "--modal-input", program, loweredScript }, replayed, replayed / "config", replayed / "stdout.txt");

    bool passed = holdsInputOnly(lowered.out);
    if (replay.status != played.status) {
        std::cerr << "the lowered script ended with status " << replay.status << ", the script with " << played.status << '\n';
        passed = false;
    }
    passed = navkit::test::sameOutput(replay.out, withoutDisabledCommands(played.out)) && passed;
    passed = samePictures(original, replayed) && passed;
    passed = jsonDumpsAreTheScripts(json.out, played.out) && passed;
    return passed ? 0 : 1;
}
