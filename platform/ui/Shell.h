#pragma once

// Since the first version of this boundary: commandBar() and modalDepth()
// were added, for tests, and stylus points are held within ±2^20; then
// cancelModals, for a host whose window goes away while a box is open.

#include "gfx/Bitmap.h"
#include "gfx/Point.h"
#include "gfx/Result.h"
#include "gfx/Size.h"
#include "ui/Identifiers.h"
#include "ui/Key.h"
#include "ui/WheelEvent.h"
#include "ui/Time.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

class CommandBar;
class FrameWindow;
class Host;
class ListBox;
class ModalSession;
class Resources;
struct ProgramDescription;

enum class CommandOutcome {
    Carried,
    // The command's enable rule refused it, or it has no handler.
    Disabled,
};

// The handheld's screen and everything the framework draws on it: the main
// window's client area on top, the command bar below it, open menus, message
// boxes and dialogs over both. It is a deterministic state machine: a host
// feeds it input at screen coordinates and the passing of time, and asks it
// for the composed screen and for the next moment it needs to be woken at.
//
// Every input call and every timer is one message (or, for rightClick, a
// fixed sequence of them); after each message the shell paints the window if
// it was invalidated, asks the toolbar's enable rules again and tells the
// host when the screen changed. So a host's loop is only:
//
//     for each input event:  shell.press/move/release/rightClick(point)
//     when woken:            shell.fireDueTimers()
//     to sleep:              wait for an event, at most until nextDeadline()
//     to show:               shell.screen()
//
// A message box or dialog that a handler opens lies over the screen and takes
// the input until it is answered; the handler has long returned by then, and
// the answer goes to the program after the message that gave it.
class Shell {
public:
    static constexpr gfx::Size clientSize { 240, 268 };
    static constexpr int commandBarHeight = 26;
    static constexpr gfx::Size screenSize { 240, clientSize.height + commandBarHeight };

    Shell(Host& host, ProgramDescription const& program);
    ~Shell();
    Shell(Shell const&) = delete;
    Shell& operator=(Shell const&) = delete;

    // Builds the main window, sends it the create message and paints it. An
    // error when the window refused to be created.
    gfx::Result<void> start();

    // Stylus input at screen pixels; the client area's origin is the screen's.
    // Each coordinate is held within ±2^20 first, so that no difference of
    // two points can overflow, however far off the screen a host reports one.
    void press(gfx::Point point);
    void move(gfx::Point point);
    void release(gfx::Point point);
    // A desktop right click, and playback's hold: press, the context-menu
    // request at that point, release.
    void rightClick(gfx::Point point);

    // The keyboard and the wheel, beside the stylus. A key goes to what has
    // the keyboard: an open message box or dialog, an open menu, else the
    // main window; a key the window leaves (KeyResult::NotHandled) chooses
    // the menu item it is the accelerator of, and Alt let go alone opens the
    // first menu. Text is typed characters (UTF-8), for the main window only:
    // the character of a key that something else used is dropped. The wheel
    // goes to the main window when nothing lies open over it.
    void keyDown(KeyEvent key);
    void keyUp(KeyEvent key);
    void textInput(std::string_view utf8);
    void wheel(WheelEvent wheel);

    // Sends every timer message, and the tap-and-hold recognition, that is due
    // at Host::now(), in the order of their deadlines.
    void fireDueTimers();
    // When fireDueTimers has work next; nothing when no timer runs.
    std::optional<Milliseconds> nextDeadline() const;

    // Carries out a command as chosen from a menu or the toolbar: only when
    // its enable rule allows it.
    CommandOutcome runCommand(CommandId id);

    // Sends the main window the close request (the exit command, a desktop
    // window's close button, Ctrl+Q).
    void requestClose();
    bool isClosed() const;
    // Closes every open message box and dialog as closing it without a
    // choice would, innermost first, each answer going to the program: for a
    // host whose window goes away while one is open.
    void cancelModals();

    std::string const& title() const;

    // The whole screen, 240 × 294, composed from the window's surface, its
    // child controls, the command bar and what lies open over them.
    gfx::Bitmap const& screen();
    // The client area as it shows on the screen (the window with its child
    // controls, nothing of the shell over it), 240 × 268.
    gfx::Bitmap clientArea();

    Host& host() { return m_host; }
    ProgramDescription const& program() const { return m_program; }
    Resources const& resources() const;
    FrameWindow* mainWindow();
    FrameWindow const* mainWindow() const;

    // The list box child that is shown, for playback's `select`; the first
    // one made when there are several.
    ListBox* shownListBox();

    // Where the bar's buttons and the open menu's items are, and what state
    // they show; for tests that tap them.
    CommandBar const& commandBar() const;
    // How many message boxes and dialogs are open, innermost last.
    int modalDepth() const;

private:
    struct State;
    friend class FrameWindow;
    friend class Dialog;
    friend class ListBox;
    friend class MessageBoxRunner;

    Host& m_host;
    ProgramDescription const& m_program;
    std::unique_ptr<State> m_state;
};

}
