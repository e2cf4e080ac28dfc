#include "TarvelProgram.h"

#include "MainFrame.h"
#include "TarvelIcon.h"
#include "tarvelResources.h"

#include <memory>

ui::ProgramDescription const& tarvelProgram()
{
    static ui::ProgramDescription const program {
        "tarvel",
        "Тарвел",
        []() -> ui::Resources const& { return tarvelResources(); },
        [](ui::Shell& shell) -> std::unique_ptr<ui::FrameWindow> { return std::make_unique<tarvel::CMainFrame>(shell); },
        [](ui::FrameWindow const& window) { return static_cast<tarvel::CMainFrame const&>(window).dumpState(); },
        "1.0",
        "Тарвел — тренажёр навигационной линейки, с 36 уроками.\n"
        "Tarvel: a simulator of the navigator's slide rule, with 36 lessons.",
        "Software\\Tarvel\\Desktop",
        &tarvelIcon,
    };
    return program;
}
