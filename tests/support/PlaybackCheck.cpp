// Runs one playback script as a test: in a fresh working folder, with the
// settings store in a folder of its own (seeded from a given folder, if any),
// then compares what playback printed with the expected output and every
// reference picture with the picture of the same name the script wrote.
//
//   playback_check PLAYBACK PROGRAM SCRIPT EXPECTED WORKDIR [--config DIR] [--reference DIR]
//
// The script's exit status is expected to be 0 unless the script holds a
// line "#! exit N". With NAVKIT_UPDATE_PLAYBACK=1 in the environment the
// expected output and the reference pictures are written instead of compared.

#include "PngFile.h"

#include "ui/IntegerText.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string readText(fs::path const& path)
{
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

std::vector<std::string> linesOf(std::string const& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line))
        lines.push_back(line);
    return lines;
}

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

struct Outcome {
    int status { -1 };
    std::string out;
};

// Runs playback with its standard output in a file of the working folder.
Outcome runPlayback(fs::path const& playback, std::string const& program, fs::path const& script, fs::path const& workdir,
    fs::path const& config)
{
    fs::path outPath = workdir / "stdout.txt";
    pid_t child = fork();
    if (child < 0)
        return {};
    if (child == 0) {
        if (chdir(workdir.c_str()) != 0)
            _exit(126);
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        if (!std::freopen(outPath.c_str(), "w", stdout))
            _exit(126);
        execl(playback.c_str(), playback.c_str(), program.c_str(), script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    Outcome outcome;
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    outcome.out = readText(outPath);
    return outcome;
}

bool sameOutput(std::string const& actual, std::string const& expected)
{
    if (actual == expected)
        return true;
    std::vector<std::string> a = linesOf(actual);
    std::vector<std::string> e = linesOf(expected);
    std::size_t line = 0;
    while (line < a.size() && line < e.size() && a[line] == e[line])
        ++line;
    std::cerr << "output differs at line " << line + 1 << ":\n  expected: "
              << (line < e.size() ? e[line] : "(end of output)") << "\n  actual:   "
              << (line < a.size() ? a[line] : "(end of output)") << "\n--- whole output\n"
              << actual;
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

    Outcome outcome = runPlayback(playback, program, script, workdir, workdir / "config");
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
            auto actual = navkit::test::readPng(produced);
            auto expected = navkit::test::readPng(entry.path());
            if (!actual || !expected) {
                std::cerr << (actual ? expected.error().message : actual.error().message) << '\n';
                passed = false;
                continue;
            }
            auto difference = navkit::test::comparePixels(actual.value(), expected.value());
            if (difference.count != 0) {
                std::cerr << entry.path().filename().string() << ": " << navkit::test::describe(difference) << '\n';
                passed = false;
            }
        }
    }
    return passed ? 0 : 1;
}
