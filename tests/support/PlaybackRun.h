#pragma once

#include "Playback.h"

#include <string>
#include <string_view>

namespace ui {
struct ProgramDescription;
}

namespace navkit::test {

struct PlaybackRun {
    int status { 0 };
    std::string out;
    std::string err;
};

// Plays a script on a program in this process, as build/bin/playback does:
//
//     auto run = runPlayback(kestromProgram(), "tap 120 100\ndump\n");
//     EXPECT_EQ(run.status, 0);
//
// Pictures the script writes land relative to the working directory.
PlaybackRun runPlayback(ui::ProgramDescription const& program, std::string_view script,
    playback::ModalInput modalInput = playback::ModalInput::None);

// Lowers a script to input alone in this process, as playback --lower does.
PlaybackRun lowerPlayback(ui::ProgramDescription const& program, std::string_view script,
    playback::LoweredForm form = playback::LoweredForm::Script);

}
