/*
 * Appends a sentence to the caller's list for each break of the framework's rules: an open dialog,
 * a lost main window, a wrong client surface, a list control out of bounds and, when asked, a
 * wrong composed screen.
 */
#include "InvariantChecker.h"

#include "ui/FrameWindow.h"
#include "ui/ListBox.h"
#include "ui/Shell.h"

namespace navkit::soak {

namespace {

std::string sizeText(gfx::Size size) { return std::to_string(size.width) + " × " + std::to_string(size.height); }

}

void checkShell(ui::Shell& shell, Compose compose, std::vector<std::string>& violations)
{
    if (shell.modalDepth() != 0)
        violations.push_back("a message box or dialog is still open: depth " + std::to_string(shell.modalDepth()));
    ui::FrameWindow const* window = shell.mainWindow();
    if (!window) {
        violations.push_back("the main window is gone while the program runs");
        // The rules below read the window, so they are skipped without one.
        return;
    }
    gfx::Size surface = window->surface().size();
    if (surface != ui::Shell::clientSize)
        violations.push_back("the client surface is " + sizeText(surface));
    gfx::Rect client { {}, ui::Shell::clientSize };
    for (ui::ListBox const* child : window->children()) {
        // Clipping alters a rectangle that sticks out: a list ending at y 270 is cut to 268.
        if (child->rect().intersected(client) != child->rect())
            violations.push_back("a list control reaches out of the client area");
    }
    if (compose == Compose::Yes) {
        gfx::Size screen = shell.screen().size();
        if (screen != ui::Shell::screenSize)
            violations.push_back("the screen is " + sizeText(screen));
    }
}

}
