// Plays one script with two playbacks, one drawing text with FreeType and one
// drawing it from a font atlas, and requires the same of both:
//
//   atlas_playback_check FREETYPE_PLAYBACK ATLAS_PLAYBACK ATLAS PROGRAM SCRIPT WORKDIR
//
// Each runs in a fresh folder of its own under WORKDIR ("freetype", "atlas"),
// the settings folder seeded from <script>.config when there is one, the
// atlas playback with NAVKIT_FONT_ATLAS=ATLAS. Both must end with the same
// status and print the same on standard output and on standard error, the
// atlas playback nothing there about fonts; both must write the same files,
// every PNG picture the same pixel for pixel and any other file the same
// bytes.

#include "PngFile.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string readText(fs::path const& path)
{
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

struct Outcome {
    int status { -1 };
    std::string out;
    std::string err;
};

// The files a run wrote, by name relative to its folder; what playback
// printed and the settings are not among them.
std::set<std::string> filesWritten(fs::path const& folder)
{
    std::set<std::string> names;
    for (auto const& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        std::string name = fs::relative(entry.path(), folder).string();
        if (name != "stdout.txt" && name != "stderr.txt" && !name.starts_with("config/"))
            names.insert(name);
    }
    return names;
}

bool takesModalInput(fs::path const& script)
{
    std::istringstream lines(readText(script));
    std::string line;
    while (std::getline(lines, line)) {
        if (line == "#! modal-input")
            return true;
    }
    return false;
}

Outcome play(fs::path const& playback, std::string const& program, fs::path const& script, fs::path const& folder,
    fs::path const& seed, char const* atlas)
{
    std::error_code error;
    fs::remove_all(folder, error);
    fs::create_directories(folder / "config");
    if (fs::is_directory(seed))
        fs::copy(seed, folder / "config", fs::copy_options::recursive);

    pid_t child = fork();
    if (child < 0)
        return {};
    if (child == 0) {
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        // Under LeakSanitizer, the FreeType playback's suppressed leaks
        // (tests/lsan.supp) would otherwise be counted on standard error.
        std::string leakOptions = std::getenv("LSAN_OPTIONS") ? std::getenv("LSAN_OPTIONS") : "";
        setenv("LSAN_OPTIONS", (leakOptions + (leakOptions.empty() ? "" : ":") + "print_suppressions=0").c_str(), 1);
        if (atlas)
            setenv("NAVKIT_FONT_ATLAS", atlas, 1);
        else
            unsetenv("NAVKIT_FONT_ATLAS");
        if (!std::freopen("stdout.txt", "w", stdout) || !std::freopen("stderr.txt", "w", stderr))
            _exit(126);
        // A script of "#! modal-input" is played as its playback test plays it.
        char const* modal = takesModalInput(script) ? "--modal-input" : nullptr;
        if (modal)
            execl(playback.c_str(), playback.c_str(), modal, program.c_str(), script.c_str(), static_cast<char*>(nullptr));
        else
            execl(playback.c_str(), playback.c_str(), program.c_str(), script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    Outcome outcome;
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    outcome.out = readText(folder / "stdout.txt");
    outcome.err = readText(folder / "stderr.txt");
    return outcome;
}

bool sameText(char const* what, std::string const& freetype, std::string const& atlas)
{
    if (freetype == atlas)
        return true;
    std::istringstream a(freetype);
    std::istringstream b(atlas);
    std::string lineA;
    std::string lineB;
    int line = 1;
    while (true) {
        bool moreA = bool(std::getline(a, lineA));
        bool moreB = bool(std::getline(b, lineB));
        if (!moreA)
            lineA = "(end)";
        if (!moreB)
            lineB = "(end)";
        if (lineA != lineB || (!moreA && !moreB))
            break;
        ++line;
    }
    std::cerr << what << " differs at line " << line << ":\n  with FreeType: " << lineA << "\n  from the atlas: " << lineB << '\n';
    return false;
}

}

int main(int argc, char** argv)
{
    if (argc != 7) {
        std::cerr << "usage: atlas_playback_check FREETYPE_PLAYBACK ATLAS_PLAYBACK ATLAS PROGRAM SCRIPT WORKDIR\n";
        return 2;
    }
    fs::path const freetypePlayback = argv[1];
    fs::path const atlasPlayback = argv[2];
    std::string const atlas = fs::absolute(argv[3]).string();
    std::string const program = argv[4];
    fs::path const script = fs::absolute(argv[5]);
    fs::path const workdir = fs::absolute(argv[6]);
    fs::path const seed = script.parent_path() / (script.stem().string() + ".config");

    Outcome reference = play(freetypePlayback, program, script, workdir / "freetype", seed, nullptr);
    Outcome fromAtlas = play(atlasPlayback, program, script, workdir / "atlas", seed, atlas.c_str());

    bool passed = true;
    if (reference.status != fromAtlas.status) {
        std::cerr << "exit status " << reference.status << " with FreeType, " << fromAtlas.status << " from the atlas\n";
        passed = false;
    }
    passed = sameText("standard output", reference.out, fromAtlas.out) && passed;
    passed = sameText("standard error", reference.err, fromAtlas.err) && passed;
    for (char const* word : { "atlas", "font" }) {
        if (fromAtlas.err.find(word) != std::string::npos && reference.err.find(word) == std::string::npos) {
            std::cerr << "the atlas playback speaks of a " << word << ":\n"
                      << fromAtlas.err;
            passed = false;
            break;
        }
    }

    std::set<std::string> const written = filesWritten(workdir / "freetype");
    if (written != filesWritten(workdir / "atlas")) {
        std::cerr << "the two playbacks wrote different files\n";
        passed = false;
    }
    int pictures = 0;
    for (std::string const& name : written) {
        fs::path a = workdir / "freetype" / name;
        fs::path b = workdir / "atlas" / name;
        if (!fs::exists(b))
            continue;
        if (fs::path(name).extension() != ".png") {
            if (readText(a) != readText(b)) {
                std::cerr << name << ": the files differ\n";
                passed = false;
            }
            continue;
        }
        auto withFreeType = navkit::test::readPng(a);
        auto withAtlas = navkit::test::readPng(b);
        if (!withFreeType || !withAtlas) {
            std::cerr << (withFreeType ? withAtlas.error().message : withFreeType.error().message) << '\n';
            passed = false;
            continue;
        }
        auto difference = navkit::test::comparePixels(withAtlas.value(), withFreeType.value());
        if (difference.count != 0) {
            std::cerr << name << " from the atlas against FreeType's: " << navkit::test::describe(difference) << '\n';
            passed = false;
        }
        ++pictures;
    }
    std::cout << program << ' ' << script.filename().string() << ": " << pictures << " pictures compared, "
              << (passed ? "the same" : "different") << '\n';
    return passed ? 0 : 1;
}
