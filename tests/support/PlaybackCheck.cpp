// Runs one playback script as a test: in a fresh working folder, with the
// settings store in a folder of its own (seeded from a given folder, if any),
// then compares what playback printed with the expected output and every
// reference picture with the picture of the same name the script wrote.
//
//   playback_check PLAYBACK PROGRAM SCRIPT EXPECTED WORKDIR [--config DIR] [--reference DIR]
//
// The script's exit status is expected to be 0 unless the script holds a
// line "#! exit N". A script with a line "#! modal-input" is played with its
// message boxes and dialogs taking the script's next lines as their input
// (playback --modal-input), so that it can take pictures of them while they
// are open. With NAVKIT_UPDATE_PLAYBACK=1 in the environment the expected
// output and the reference pictures are written instead of compared.

#include "PlaybackProcess.h"
#include "PngFile.h"

#include "ui/IntegerText.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;
using namespace navkit::test;

namespace {

// The status the script's "#! exit N" asks for; -1, which no run ends
// with, when N is no exit status.
int expectedStatus(std::string const& script)
{
    constexpr std::string_view directive = "#! exit ";
    for (std::string const& line : linesOf(script)) {
        if (line.starts_with(directive))
            return int(ui::parseInteger(line.substr(directive.size()), ui::IntegerBase::Decimal, { 0, 255 }).value_or(-1));
    }
    return 0;
}

bool takesModalInput(std::string const& script)
{
    for (std::string const& line : linesOf(script)) {
        if (line == "#! modal-input")
            return true;
    }
    return false;
}

}

int main(int argc, char** argv)
{
    if (argc < 6) {
        std::cerr << "usage: playback_check PLAYBACK PROGRAM SCRIPT EXPECTED WORKDIR [--config DIR] [--reference DIR]\n";
        return 2;
    }
    fs::path playback = argv[1];
    std::string program = argv[2];
    fs::path script = fs::absolute(argv[3]);
    fs::path expectedPath = argv[4];
    fs::path workdir = argv[5];
    fs::path seed;
    fs::path references;
    for (int i = 6; i + 1 < argc; i += 2) {
        std::string option = argv[i];
        if (option == "--config")
            seed = argv[i + 1];
        else if (option == "--reference")
            references = argv[i + 1];
    }
    bool update = std::getenv("NAVKIT_UPDATE_PLAYBACK") != nullptr;

    std::error_code error;
    fs::remove_all(workdir, error);
    fs::create_directories(workdir / "config");
    if (!seed.empty())
        fs::copy(seed, workdir / "config", fs::copy_options::recursive);

    std::vector<std::string> arguments { program, script.string() };
    if (takesModalInput(readText(script)))
        arguments.insert(arguments.begin(), "--modal-input");
    ProcessOutcome outcome = runPlaybackProcess(playback, arguments, workdir, workdir / "config", workdir / "stdout.txt");
    bool passed = true;
    int wanted = expectedStatus(readText(script));
    if (outcome.status != wanted) {
        std::cerr << "playback ended with status " << outcome.status << ", expected " << wanted << '\n';
        passed = false;
    }

    if (update) {
        std::ofstream(expectedPath, std::ios::binary) << outcome.out;
    } else if (!sameOutput(outcome.out, readText(expectedPath))) {
        passed = false;
    }

    if (!references.empty() && fs::is_directory(references)) {
        for (auto const& entry : fs::directory_iterator(references)) {
            if (entry.path().extension() != ".png")
                continue;
            fs::path produced = workdir / entry.path().filename();
            if (update) {
                fs::copy_file(produced, entry.path(), fs::copy_options::overwrite_existing, error);
                continue;
            }
            auto actual = readPng(produced);
            auto expected = readPng(entry.path());
            if (!actual || !expected) {
                std::cerr << (actual ? expected.error().message : actual.error().message) << '\n';
                passed = false;
                continue;
            }
            auto difference = comparePixels(actual.value(), expected.value());
            if (difference.count != 0) {
                std::cerr << entry.path().filename().string() << ": " << describe(difference) << '\n';
                passed = false;
            }
        }
    }
    return passed ? 0 : 1;
}
