// Finds every face a program opens and checks its font atlas against them:
//
//   font_faces_check PROGRAM ATLAS SCRIPT...
//
// Plays each script on the program in this process, as playback would (in a
// fresh working folder, the settings folder seeded from <script>.config when
// there is one), and records the description of every Font::create. A host
// shows the screen after everything that happens; playback makes the screen
// only for its pictures, and the bar, the menus, the lists and the boxes and
// dialogs open some of their fonts only while drawing it. So this makes the
// screen after every action and whenever a box or dialog opens. Fails on
// a face the program opened that the atlas lacks (the build without FreeType
// would draw that text not at all), and on a face in the atlas that no
// script opened (it would only make the download larger). One program per
// process: fonts the program keeps in statics are opened once per process.

#include "Programs.h"

#include "gfx/FontAtlas.h"
#include "script/Player.h"
#include "script/Script.h"
#include "ui/ProgramDescription.h"
#include "ui/HeadlessHost.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Opened {
    gfx::FontDescription description;
    std::string firstScript;
};

std::vector<Opened> opened;
std::string currentScript;

void record(gfx::FontDescription const& description)
{
    for (Opened const& face : opened) {
        if (gfx::sameFontDescription(face.description, description))
            return;
    }
    opened.push_back({ description, currentScript });
}

// Makes the screen when a box or dialog opens, while it is shown. A box is
// reported as answered before the answer closes it.
class ScreenMaker final : public script::PlayObserver {
public:
    void dialogOpened(ui::DialogSession const&) override { makeScreen(); }
    void messageBoxAnswered(ui::MessageBoxRequest const&, ui::MessageBoxResult) override { makeScreen(); }
    void makeScreen()
    {
        if (host)
            (void)host->shell().screen();
    }

    ui::HeadlessHost* host { nullptr };
};

// Plays the script as playback does, up to its end or its first error.
void play(ui::ProgramDescription const& program, fs::path const& script)
{
    std::ifstream lines(script);
    ScreenMaker screens;
    script::Player player(program, screens);
    if (!player.start())
        return;
    screens.host = &player.host();
    screens.makeScreen();
    script::ScriptReader reader(lines);
    while (true) {
        auto next = reader.next();
        if (!next || !next.value())
            return;
        if (!player.play(*next.value(), reader.line()))
            return;
        screens.makeScreen();
    }
}

}

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::cerr << "usage: font_faces_check PROGRAM ATLAS SCRIPT...\n";
        return 2;
    }
    std::string const name = argv[1];
    ui::ProgramDescription const& (*program)() = nullptr;
    for (auto const& entry : playback::programs()) {
        if (entry.name == name)
            program = entry.description;
    }
    if (!program) {
        std::cerr << "font_faces_check: no program \"" << name << "\"\n";
        return 2;
    }
    auto atlas = gfx::readFontAtlas(argv[2]);
    if (!atlas) {
        std::cerr << "font_faces_check: " << atlas.error().message << '\n';
        return 1;
    }

    fs::path const base = fs::current_path() / ("faces_" + name);
    gfx::setFontRequestObserver(&record);
    for (int i = 3; i < argc; ++i) {
        fs::path script = fs::absolute(argv[i]);
        currentScript = script.filename().string();
        fs::path workdir = base / script.stem();
        std::error_code error;
        fs::remove_all(workdir, error);
        fs::create_directories(workdir / "config");
        fs::path seed = script.parent_path() / (script.stem().string() + ".config");
        if (fs::is_directory(seed))
            fs::copy(seed, workdir / "config", fs::copy_options::recursive);
        ui::HeadlessHost::setSettingsFolderForNewHosts(workdir / "config");
        fs::current_path(workdir);
        // Some scripts end in an error on purpose; every one counts.
        play(program(), script);
        fs::current_path(base);
    }
    gfx::setFontRequestObserver(nullptr);

    bool passed = true;
    std::cout << name << " opens " << opened.size() << " faces in " << argc - 3 << " scripts:\n";
    for (Opened const& face : opened) {
        bool inAtlas = atlas.value().find(face.description) != nullptr;
        std::cout << "  " << gfx::faceRequest(face.description) << (inAtlas ? "" : "  <- NOT IN THE ATLAS") << '\n';
        if (!inAtlas) {
            std::cerr << name << " opens the face " << gfx::describeFont(face.description) << " (first in "
                      << face.firstScript << "), which its atlas " << argv[2] << " lacks: add "
                      << gfx::faceRequest(face.description) << " to the FACES of its navkit_font_atlas()\n";
            passed = false;
        }
    }
    for (gfx::AtlasFace const& face : atlas.value().faces) {
        bool used = false;
        for (Opened const& o : opened)
            used = used || gfx::sameFontDescription(o.description, face.description);
        if (!used) {
            std::cerr << "the atlas " << argv[2] << " holds " << gfx::describeFont(face.description)
                      << ", which no script of " << name << " opens: take " << gfx::faceRequest(face.description)
                      << " out of the FACES of its navkit_font_atlas()\n";
            passed = false;
        }
    }
    return passed ? 0 : 1;
}
