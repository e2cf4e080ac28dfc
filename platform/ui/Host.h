#pragma once

#include "store/SettingsStore.h"
#include "ui/Identifiers.h"
#include "ui/Time.h"

#include <optional>
#include <string>

namespace ui {

class ModalSession;

// A change of the window's scale.
enum class Zoom {
    Larger,
    Smaller,
    // The scale that fits the screen, as a window without a saved one opens.
    Fitting,
};

// What the stylus of the last press was: a mouse or a pen, or a finger on a
// touch screen, which never rests quite still and never hovers.
enum class PointerKind {
    Stylus,
    Finger,
};

// Whether Ctrl+Tab and Ctrl+PageUp/PageDown reach the program: a browser
// keeps them for its own tabs.
enum class TabKeys {
    Reach,
    KeptByHost,
};

// What the framework needs of the system it runs on. The desktop host (SDL)
// and the headless host (tests and playback) implement it; the Shell calls it.
//
// The shell itself never blocks and never reads a clock: the host feeds it
// input and time and asks it for the screen. See Shell.h for the other half
// of the boundary.
class Host {
public:
    virtual ~Host() = default;

    // The host's clock. It never goes backward. Timers, the hold gesture and
    // the double-tap interval are measured against it.
    virtual Milliseconds now() const = 0;

    // A program's handler opened a message box or a dialog; the handler goes
    // on and returns at once, and the answer reaches the program once the
    // shell has carried out the input that gave it. A host with a screen has
    // nothing to do: it keeps feeding input and time to the shell, and the
    // session takes the input. A headless host may answer the session here.
    virtual void modalOpened(ModalSession&) { }
    // A session shown to modalOpened has ended (answered, closed or
    // cancelled) and is about to leave the screen; its answer goes to the
    // program right after. A headless host that left it open for the input
    // that follows learns here how it closed.
    virtual void modalClosed(ModalSession&) { }

    // Where the program keeps its settings between runs: the host chooses
    // the place (a folder on the desktop, the page's storage in a browser)
    // and the program reads and saves through this store. A host that keeps
    // nothing hands out a store without a file.
    virtual store::SettingsStore settingsStore() const { return store::SettingsStore::none(); }

    // The composed screen (Shell::screen) differs from what was last shown;
    // a host with a display presents it after the current message.
    virtual void screenChanged() { }

    // The main window's title changed (Shell::title).
    virtual void titleChanged() { }

    // The system's clipboard, as UTF-8 text; empty when it holds no text.
    virtual std::string clipboardText() const { return {}; }
    virtual void setClipboardText(std::string const&) { }

    // Whether the screen is shown in the night palette; nothing when this
    // host cannot show it.
    virtual std::optional<bool> nightPalette() const { return std::nullopt; }
    virtual void setNightPalette(bool) { }

    // Whether the window's scale can change so now (false at the largest that
    // fits the screen, say); nothing when this host has no window to scale.
    virtual std::optional<bool> canZoom(Zoom) const { return std::nullopt; }
    virtual void zoom(Zoom) { }

    // The pointer that made the press being handled, and the last before.
    virtual PointerKind pointerKind() const { return PointerKind::Stylus; }

    // Which keys of a program's help reach it on this host.
    virtual TabKeys tabKeys() const { return TabKeys::Reach; }
};

}
