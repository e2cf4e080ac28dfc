#include "KestromProgram.h"

#include "CMainFrame.h"
#include "Version.h"
#include "KestromIcon.h"
#include "kestromResources.h"

#include <memory>

ui::ProgramDescription const& kestromProgram()
{
    static ui::ProgramDescription const program {
        "kestrom",
        "Улор",
        []() -> ui::Resources const& { return kestromResources(); },
        [](ui::Shell& shell) -> std::unique_ptr<ui::FrameWindow> { return std::make_unique<Kestrom::CMainFrame>(shell); },
        [](ui::FrameWindow const& window) { return static_cast<Kestrom::CMainFrame const&>(window).DumpState(); },
        Kestrom::programVersion,
        "Улор — навигационный калькулятор: треугольник скоростей, ЛУР и время разворота.\n"
        "Ulor (kestrom): a navigation calculator for the wind triangle and turn anticipation.",
        "Software\\Kestrom Ulor\\Desktop",
        &kestromIcon,
    };
    return program;
}
