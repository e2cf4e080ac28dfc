/*
 * Routes stylus, keyboard, wheel and timer input to one program's main window, command bar, list
 * boxes and modal overlays, and composes the screen from those layers. A press picks the target of
 * the whole stroke, and the state remembers it, so that moves and the release follow it whatever
 * lies under the point by then. Handling a message ends in afterMessage(), which settles ended
 * modals, informs the window and then paints. A message may close the window, remove a child or
 * open a modal, so code that goes on after a send has to look at the state again.
 */
#include "ui/Shell.h"

#include "base/Assert.h"
#include "ui/FrameWindow.h"
#include "ui/Host.h"
#include "ui/ListBox.h"
#include "ui/ProgramDescription.h"
#include "ui/Resources.h"
#include "ui/ModalSession.h"
#include "ui/PlatformActions.h"
#include "ui/ShellState.h"

#include <algorithm>
#include <cstdlib>

namespace ui {

namespace {

// The floor lets fireDueTimers() come to an end: a timer of period 0 would be due again at the
// very time it fired, and the loop would keep finding it.
constexpr Milliseconds minimumTimerPeriod { 10 };

// The slop is inclusive and taken on each axis alone, so the near area is a square: with slop 4,
// (4, 4) is near (0, 0) but (5, 0) is not.
bool isNear(gfx::Point a, gfx::Point b, int slop)
{
    return std::abs(a.x - b.x) <= slop && std::abs(a.y - b.y) <= slop;
}

// A stylus point far off the screen means no more than one just past its edge;
// held within this range, the difference of two points, which the gestures
// and the programs' drags take, can never overflow.
constexpr int stylusRange = 1 << 20;

// An x of 3000000 becomes 1048576, so two held points differ by at most 2097152 on an axis.
gfx::Point withinStylusRange(gfx::Point point)
{
    return { std::clamp(point.x, -stylusRange, stylusRange), std::clamp(point.y, -stylusRange, stylusRange) };
}

}

// ---- State ----

void Shell::State::afterMessage()
{
    // Modals settle first, because concluding one may change the window or close it; the running
    // check below then sees the result, and the paint shows it.
    settleModals();
    // Once per message, when the change is whole, before the paint.
    if (isRunning())
        window->messageCarriedOut();
    present();
}

// Paints what is invalid and refreshes the bar's buttons, then tells the host once if either
// changed something or markChanged() was called since the last time.
void Shell::State::present()
{
    if (isRunning()) {
        if (window->paintIfInvalid())
            changed = true;
        if (bar.refreshButtons(*window))
            changed = true;
    }
    if (changed) {
        // Cleared before the call, so that a change marked while the host is being told stays
        // pending instead of being wiped out afterwards.
        changed = false;
        shell.m_host.screenChanged();
    }
}

// Takes ownership of the overlay and puts it on top. It is painted before the host hears of it, so
// the screen already shows the modal when modalOpened() runs.
void Shell::State::openModal(std::unique_ptr<ModalOverlay> overlay)
{
    ModalOverlay& opened = *overlay;
    modals.push_back(std::move(overlay));
    bar.closeMenu();
    markChanged();
    present();
    // The host may answer the session inside modalOpened(), and a message handled there would run
    // settleModals(). The flag keeps the overlay on the stack until the call returns, so the
    // reference stays valid. An overlay answered this way is removed by the next settling, not
    // here.
    opened.heldByHost = true;
    shell.m_host.modalOpened(opened.session());
    opened.heldByHost = false;
}

// Removes ended modals from the top down and delivers their conclusions. An ended modal below one
// still open waits until it is the top.
void Shell::State::settleModals()
{
    // conclude() may handle messages that lead back here. The inner call leaves the work to the
    // outer loop, which looks at the top of the stack afresh each round.
    if (settling)
        return;
    settling = true;
    while (!modals.empty() && modals.back()->hasEnded() && !modals.back()->heldByHost) {
        // Taken off the stack before conclude(), so that a modal opened by the conclusion lands on
        // a stack without the finished one. The local pointer keeps the overlay alive until the
        // round ends.
        std::unique_ptr<ModalOverlay> done = std::move(modals.back());
        modals.pop_back();
        // The overlay is about to be destroyed while the stylus may still be down on it.
        // Swallowing the rest of the stroke keeps its moves and release from the dead overlay and
        // from whatever lies beneath.
        if (strokeModal == done.get()) {
            strokeModal = nullptr;
            if (stroke == StrokeTarget::Modal)
                stroke = StrokeTarget::Swallowed;
        }
        markChanged();
        shell.m_host.modalClosed(done->session());
        done->conclude();
    }
    settling = false;
}

// Starts a timer, or restarts the one with the same owner and id, so a pair has at most one entry.
// With the clock at 1000, a period of 3 is raised to 10 and the deadline is 1010. The fresh order
// number puts a restarted timer behind others with an equal deadline.
void Shell::State::setTimer(FrameWindow& owner, TimerId id, Milliseconds period)
{
    period = std::max(period, minimumTimerPeriod);
    Milliseconds deadline = shell.m_host.now() + period;
    for (Timer& timer : timers) {
        if (timer.owner == &owner && timer.id == id) {
            timer.period = period;
            timer.deadline = deadline;
            timer.order = nextOrder++;
            return;
        }
    }
    timers.push_back({ &owner, id, period, deadline, nextOrder++ });
}

void Shell::State::killTimer(FrameWindow& owner, TimerId id)
{
    std::erase_if(timers, [&](Timer const& timer) { return timer.owner == &owner && timer.id == id; });
}

bool Shell::State::hasTimer(FrameWindow const& owner, TimerId id) const
{
    return std::any_of(timers.begin(), timers.end(),
        [&](Timer const& timer) { return timer.owner == &owner && timer.id == id; });
}

// Starts waiting for the stylus to be held still, counted from now. Outside a stroke on the window
// it does nothing, which is why pressWindow() sets the stroke before it sends the press.
void Shell::State::armHold(gfx::Point point)
{
    if (stroke != StrokeTarget::Window)
        return;
    hold = { true, point, shell.m_host.now() + FrameWindow::holdTime, nextOrder++ };
}

// Drops what could still act on the closed window: its timers, a pending hold and the current
// stroke. This can run inside a timer's own message, so the list may be empty when fireDueTimers()
// gets control back.
void Shell::State::windowClosed()
{
    timers.clear();
    disarmHold();
    bar.closeMenu();
    stroke = StrokeTarget::None;
    markChanged();
}

// The pointer to a removed child must not be kept. If the stroke began on it, the remaining moves
// and the release go nowhere, rather than to the window the child uncovered.
void Shell::State::childRemoved(ListBox& child)
{
    if (strokeChild == &child) {
        strokeChild = nullptr;
        stroke = StrokeTarget::Swallowed;
    }
    markChanged();
}

// Only an unhandled StylusDown has a default action; other kinds the window leaves unhandled, a
// double tap among them, end here.
void Shell::State::sendToWindow(MessageKind kind, gfx::Point point)
{
    if (!isRunning())
        return;
    Message message { kind };
    message.point = point;
    bool handled = window->send(message);
    if (!handled && kind == MessageKind::StylusDown)
        window->runDefaultStylusDown(point);
}

// Starts a stroke on the window, as a double tap if it closely follows the last press in time and
// place and the window handles double taps; otherwise it is a plain press. Three quick taps thus
// give StylusDown, DoubleTap, StylusDown. A press with recognition suppressed neither completes a
// double tap nor begins one.
void Shell::State::pressWindow(gfx::Point point, DoubleTapRecognition recognition)
{
    Milliseconds now = shell.m_host.now();
    bool isDoubleTap = recognition == DoubleTapRecognition::Allowed && lastPress.valid
        && now - lastPress.time <= FrameWindow::doubleTapTime
        && isNear(point, lastPress.point, FrameWindow::doubleTapSlop)
        && window->handles(MessageKind::DoubleTap);
    // The old hold goes before the message is sent, so that a hold armed while the window handles
    // this press survives.
    disarmHold();
    stroke = StrokeTarget::Window;
    if (isDoubleTap) {
        // The press after a double tap starts counting afresh.
        lastPress.valid = false;
        sendToWindow(MessageKind::DoubleTap, point);
    } else {
        lastPress = { recognition == DoubleTapRecognition::Allowed, point, now };
        sendToWindow(MessageKind::StylusDown, point);
    }
    afterMessage();
}

CommandOutcome Shell::State::carryOutCommand(CommandId id)
{
    // Only a running window carries out a command, and only one it enables.
    if (!isRunning() || !window->commandState(id).isEnabled())
        return CommandOutcome::Disabled;
    window->perform(id);
    afterMessage();
    return CommandOutcome::Carried;
}

// Returns true if the key is used up, even when no command ran: a repeat of an action that acts
// once is taken and dropped. The window must be running, as it is dereferenced unchecked.
// keyDown() asks here before it looks at modals or the menu, so these keys work over both.
bool Shell::State::takePlatformKey(KeyEvent const& key)
{
    PlatformAction const* platform = platformActionAlwaysTaking(key);
    if (!platform || !platform->offered(*window))
        return false;
    // The character the key would type is no typing.
    keyTextUsed = true;
    if (key.repeat == KeyRepeat::Repeat && platform->held == HeldKey::ActsOnce)
        return true;
    carryOutCommand(platform->action.command);
    return true;
}

ListBox* Shell::State::childAt(gfx::Point point) const
{
    if (!window)
        return nullptr;
    // Searched from the back because screen() draws the children from the front: where two
    // overlap, the one drawn last is on top and gets the press.
    auto const& children = window->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->rect().contains(point))
            return *it;
    }
    return nullptr;
}

// ---- Shell ----

Shell::Shell(Host& host, ProgramDescription const& program)
    : m_host(host)
    , m_program(program)
    , m_state(std::make_unique<State>(*this))
{
}

Shell::~Shell()
{
    // The window's children and timers go with it, before the state.
    m_state->window.reset();
}

gfx::Result<void> Shell::start()
{
    NAVKIT_ASSERT(!m_state->window && "a shell starts once");
    NAVKIT_ASSERT(m_program.createMainWindow);
    m_state->window = m_program.createMainWindow(*this);
    if (!m_state->window)
        return gfx::Error { std::string(m_program.name) + ": the main window could not be built" };
    Message create { MessageKind::Create };
    m_state->window->send(create);
    if (create.createResult == CreateResult::Refused) {
        // The window stays owned by the state, so title() and screen() still have one to read, but
        // it counts as closed.
        m_state->window->m_closed = true;
        return gfx::Error { std::string(m_program.name) + ": the main window refused to be created" };
    }
    m_state->window->invalidate(Erase::Yes);
    m_state->markChanged();
    m_state->afterMessage();
    return {};
}

// Offers the press to the top modal, an open menu, a window with capture, the bar, a list box and
// at last the window, in that order. The stroke is set before the target is called, so that a
// target that vanishes during the call can still turn it to Swallowed.
void Shell::press(gfx::Point point)
{
    point = withinStylusRange(point);
    State& s = *m_state;
    if (!s.isRunning())
        return;
    s.altAlone = false;
    if (!s.modals.empty()) {
        s.stroke = StrokeTarget::Modal;
        s.strokeModal = s.modals.back().get();
        s.strokeModal->press(point);
        s.markChanged();
        s.afterMessage();
        return;
    }
    if (s.bar.isMenuOpen()) {
        if (s.bar.menuRect().contains(point) || s.bar.area().contains(point)) {
            s.stroke = StrokeTarget::Bar;
            s.bar.press(point, *s.window);
        } else {
            // A press beside the open menu only closes it; what lies under the point does not get
            // it.
            s.stroke = StrokeTarget::Swallowed;
            s.bar.closeMenu();
        }
        s.markChanged();
        s.afterMessage();
        return;
    }
    // Tested before the bar and the children, so a window with capture receives presses over them
    // too.
    if (s.window->hasCapture()) {
        s.pressWindow(point, DoubleTapRecognition::Allowed);
        return;
    }
    if (s.bar.area().contains(point)) {
        s.stroke = StrokeTarget::Bar;
        s.bar.press(point, *s.window);
        s.markChanged();
        s.afterMessage();
        return;
    }
    if (ListBox* child = s.childAt(point)) {
        s.stroke = StrokeTarget::Child;
        s.strokeChild = child;
        child->press(point);
        s.afterMessage();
        return;
    }
    s.pressWindow(point, DoubleTapRecognition::Allowed);
}

// The answer is read from the message, where the window leaves it, not from what send() returns.
KeyResult Shell::State::keyDownToWindow(KeyEvent const& key)
{
    Message message { MessageKind::KeyDown };
    message.key = key;
    (void)window->send(message);
    return message.keyResult;
}

namespace {

bool isAltKey(KeyEvent const& key)
{
    return (key.key == keys::Alt_L || key.key == keys::Alt_R)
        && !has(key.modifiers, Modifiers::Ctrl) && !has(key.modifiers, Modifiers::Shift);
}

}

void Shell::keyDown(KeyEvent key)
{
    State& s = *m_state;
    if (!s.isRunning())
        return;
    if (s.takePlatformKey(key))
        return;
    // Any key ends the state of Alt pressed alone; the end of this function sets it again if the
    // key is Alt itself.
    bool const altWasAlone = std::exchange(s.altAlone, false);
    // Assumes the key's character is used up until the window handles the key or nobody takes it.
    // With a dialog open, "a" sets the flag and the textInput() that follows is dropped. A key
    // that types nothing leaves the flag clear, so it cannot swallow later text.
    s.keyTextUsed = !typedText(key).empty();
    if (!s.modals.empty()) {
        s.modals.back()->keyDown(key);
        s.markChanged();
        s.afterMessage();
        return;
    }
    if (s.bar.isMenuOpen()) {
        std::optional<CommandId> chosen = s.bar.menuKey(key, *s.window);
        // The screen is brought up to date before the chosen command runs; carryOutCommand()
        // checks the window again, since this step may have closed it.
        s.markChanged();
        s.afterMessage();
        if (chosen)
            s.carryOutCommand(*chosen);
        return;
    }
    if (s.keyDownToWindow(key) == KeyResult::Handled) {
        s.keyTextUsed = false;
        s.afterMessage();
        return;
    }
    if (std::optional<CommandId> command = s.bar.acceleratorCommand(key, *s.window)) {
        s.afterMessage();
        // A held key chooses its item once: the keyboard's repeats would
        // otherwise go on choosing it (a leg after a leg, a side after a
        // side) while the user only meant one press.
        if (key.repeat == KeyRepeat::First)
            s.carryOutCommand(*command);
        return;
    }
    s.keyTextUsed = false;
    // A held Alt repeats; it is still alone.
    if (isAltKey(key))
        s.altAlone = key.repeat == KeyRepeat::First || altWasAlone;
    s.afterMessage();
}

void Shell::keyUp(KeyEvent key)
{
    State& s = *m_state;
    // A key let go always reaches the window, even when what it pressed
    // opened something over it, so that a window that acts while a key is
    // held can stop.
    if (!s.isRunning())
        return;
    Message message { MessageKind::KeyUp };
    message.key = key;
    (void)s.window->send(message);
    // Alt down then up opens the first menu. Alt down, Tab down, Alt up does not, because the Tab
    // cleared the flag. The window has just handled the key up, so whether it still runs and has
    // no modal is tested only now.
    bool const altWasAlone = std::exchange(s.altAlone, false);
    if (altWasAlone && isAltKey(key) && s.isRunning() && s.modals.empty() && !s.bar.isMenuOpen()) {
        s.bar.openFirstMenu(*s.window);
        s.markChanged();
    }
    s.afterMessage();
}

void Shell::textInput(std::string_view utf8)
{
    State& s = *m_state;
    // An open box, dialog or menu has nothing to type into; nor is the
    // character of a key they or an accelerator used typing.
    bool const keyTextUsed = std::exchange(s.keyTextUsed, false);
    if (!s.isRunning() || !s.modals.empty() || s.bar.isMenuOpen() || keyTextUsed || utf8.empty())
        return;
    s.altAlone = false;
    Message message { MessageKind::TextInput };
    message.text = utf8;
    (void)s.window->send(message);
    s.afterMessage();
}

void Shell::wheel(WheelEvent wheel)
{
    wheel.point = withinStylusRange(wheel.point);
    State& s = *m_state;
    if (!s.isRunning() || !s.modals.empty() || s.bar.isMenuOpen() || wheel.delta == 0)
        return;
    Message message { MessageKind::Wheel };
    message.wheel = wheel;
    (void)s.window->send(message);
    s.afterMessage();
}

void Shell::move(gfx::Point point)
{
    point = withinStylusRange(point);
    State& s = *m_state;
    if (!s.isRunning())
        return;
    switch (s.stroke) {
    case StrokeTarget::Window:
        // Measured from where the hold was armed, not from the last move, so a slow drift also
        // ends it.
        if (s.hold.armed && !isNear(point, s.hold.point, FrameWindow::holdSlop))
            s.disarmHold();
        s.sendToWindow(MessageKind::StylusMove, point);
        break;
    case StrokeTarget::Child:
        if (s.strokeChild)
            s.strokeChild->move(point);
        break;
    case StrokeTarget::Bar:
        s.bar.move(point);
        s.markChanged();
        break;
    case StrokeTarget::Modal:
        if (s.strokeModal)
            s.strokeModal->move(point);
        s.markChanged();
        break;
    // No stroke is in progress here, so without capture the move is dropped.
    case StrokeTarget::None:
        // A captured stylus reports its moves even between strokes.
        if (s.window->hasCapture() && s.modals.empty())
            s.sendToWindow(MessageKind::StylusMove, point);
        break;
    case StrokeTarget::Swallowed:
        break;
    }
    s.afterMessage();
}

void Shell::release(gfx::Point point)
{
    point = withinStylusRange(point);
    State& s = *m_state;
    if (!s.isRunning())
        return;
    StrokeTarget stroke = s.stroke;
    // The stroke is over before its target hears of the release, so whatever the target does meets
    // a state with no stroke.
    s.stroke = StrokeTarget::None;
    switch (stroke) {
    case StrokeTarget::Window:
        s.disarmHold();
        s.sendToWindow(MessageKind::StylusUp, point);
        s.afterMessage();
        break;
    case StrokeTarget::Child:
        // Emptied before the call: a child that is removed by its own release would otherwise
        // match in childRemoved() and set the finished stroke to Swallowed.
        if (ListBox* child = std::exchange(s.strokeChild, nullptr))
            child->release(point);
        s.afterMessage();
        break;
    case StrokeTarget::Bar: {
        std::optional<CommandId> chosen = s.bar.release(point);
        s.markChanged();
        s.afterMessage();
        if (chosen)
            s.carryOutCommand(*chosen);
        break;
    }
    case StrokeTarget::Modal:
        if (ModalOverlay* modal = std::exchange(s.strokeModal, nullptr))
            modal->release(point);
        s.markChanged();
        s.afterMessage();
        break;
    case StrokeTarget::None:
        if (s.window->hasCapture() && s.modals.empty())
            s.sendToWindow(MessageKind::StylusUp, point);
        s.afterMessage();
        break;
    case StrokeTarget::Swallowed:
        s.afterMessage();
        break;
    }
}

void Shell::rightClick(gfx::Point point)
{
    point = withinStylusRange(point);
    State& s = *m_state;
    if (!s.isRunning())
        return;
    // Anything above the window gets an ordinary press and release instead. Otherwise the window
    // receives the press, ContextMenu and StylusUp in one go.
    bool reachesWindow = s.modals.empty() && !s.bar.isMenuOpen()
        && (s.window->hasCapture() || (!s.bar.area().contains(point) && !s.childAt(point)));
    if (!reachesWindow) {
        press(point);
        release(point);
        return;
    }
    s.pressWindow(point, DoubleTapRecognition::Suppressed);
    // The request comes now, whether or not the press armed the recognition,
    // and only once.
    s.disarmHold();
    // The press may have closed the window, which sets the stroke to None; no request is sent
    // then.
    if (s.stroke == StrokeTarget::Window && s.isRunning()) {
        s.sendToWindow(MessageKind::ContextMenu, point);
        s.afterMessage();
    }
    release(point);
}

// Fires what is due one at a time, earliest deadline first and, among equals, the one set first.
// The clock and the list are read afresh each round, since a message may set, kill or clear
// timers. Open modals do not stop the timers.
void Shell::fireDueTimers()
{
    State& s = *m_state;
    while (s.isRunning()) {
        Milliseconds now = m_host.now();
        State::Timer* due = nullptr;
        for (State::Timer& timer : s.timers) {
            if (timer.deadline <= now && (!due || timer.deadline < due->deadline || (timer.deadline == due->deadline && timer.order < due->order)))
                due = &timer;
        }
        // The hold takes part in the same order as the timers, so one that fell due earlier goes
        // before a later timer.
        bool holdDue = s.hold.armed && s.hold.deadline <= now
            && (!due || s.hold.deadline < due->deadline || (s.hold.deadline == due->deadline && s.hold.order < due->order));
        if (holdDue) {
            s.disarmHold();
            // A press that became a hold is no first half of a double tap.
            s.lastPress.valid = false;
            if (s.stroke == StrokeTarget::Window) {
                s.sendToWindow(MessageKind::ContextMenu, s.hold.point);
                s.afterMessage();
            }
            continue;
        }
        if (!due)
            break;
        // The next tick counts from now, as the platform's timers do: a late
        // timer fires once, not once for every period it missed.
        due->deadline = now + due->period;
        // Owner and id are copied before the send, because the handler may change the timer list
        // and leave the pointer dangling. A timer of period 50 due at 100 but reached at 260 fires
        // once and is next due at 310.
        FrameWindow* owner = due->owner;
        Message message { MessageKind::Timer };
        message.timer = due->id;
        owner->send(message);
        s.afterMessage();
    }
}

// The earliest time at which fireDueTimers() has work, or nothing if the window is closed or no
// timer or hold is waiting. It may already be past.
std::optional<Milliseconds> Shell::nextDeadline() const
{
    State const& s = *m_state;
    if (!s.isRunning())
        return std::nullopt;
    std::optional<Milliseconds> next;
    for (State::Timer const& timer : s.timers) {
        if (!next || timer.deadline < *next)
            next = timer.deadline;
    }
    if (s.hold.armed && (!next || s.hold.deadline < *next))
        next = s.hold.deadline;
    return next;
}

CommandOutcome Shell::runCommand(CommandId id)
{
    State& s = *m_state;
    if (s.bar.isMenuOpen()) {
        s.bar.closeMenu();
        s.markChanged();
    }
    return s.carryOutCommand(id);
}

void Shell::cancelModals()
{
    // An answer may open another box; a program that never stops doing so
    // is left with what is open after a bounded number of rounds.
    constexpr int rounds = 64;
    State& s = *m_state;
    for (int round = 0; round < rounds && !s.modals.empty(); ++round) {
        // The afterMessage() that follows settles the cancelled modal, so a box its conclusion
        // opens is the top one in the next round.
        s.modals.back()->session().cancel();
        s.afterMessage();
    }
}

void Shell::requestClose()
{
    if (!m_state->isRunning())
        return;
    m_state->window->close();
    m_state->afterMessage();
}

bool Shell::isClosed() const
{
    return !m_state->isRunning();
}

std::string const& Shell::title() const
{
    static std::string const none;
    return m_state->window ? m_state->window->title() : none;
}

// Redraws the layers bottom to top: the window's surface, children, bar, open menu, modals. The
// bitmap is made once and reused, so the returned reference shows new content after the next call.
gfx::Bitmap const& Shell::screen()
{
    State& s = *m_state;
    if (s.screen.isNull())
        s.screen = gfx::Bitmap(screenSize, gfx::colors::white);
    gfx::Painter painter(s.screen);
    if (!s.window) {
        painter.fillRect(s.screen.rect(), gfx::colors::white);
        return s.screen;
    }
    painter.bitBlt({ 0, 0 }, clientSize, s.window->surface(), { 0, 0 });
    for (ListBox const* child : s.window->children())
        child->draw(painter);
    s.bar.draw(painter);
    s.bar.drawMenu(painter);
    for (std::unique_ptr<ModalOverlay> const& modal : s.modals)
        modal->draw(painter);
    return s.screen;
}

// Only the window's surface and its children, without bar, menu or modals, in a bitmap the caller
// owns.
gfx::Bitmap Shell::clientArea()
{
    gfx::Bitmap client(clientSize, gfx::colors::white);
    if (!m_state->window)
        return client;
    gfx::Painter painter(client);
    painter.bitBlt({ 0, 0 }, clientSize, m_state->window->surface(), { 0, 0 });
    for (ListBox const* child : m_state->window->children())
        child->draw(painter);
    return client;
}

Resources const& Shell::resources() const
{
    // A program without resources of its own has none to find.
    static Resources const none;
    return m_program.resources ? m_program.resources() : none;
}

FrameWindow* Shell::mainWindow()
{
    return m_state->window.get();
}

FrameWindow const* Shell::mainWindow() const
{
    return m_state->window.get();
}

ListBox* Shell::shownListBox()
{
    if (!m_state->window || m_state->window->children().empty())
        return nullptr;
    return m_state->window->children().front();
}

}

namespace ui {

CommandBar const& Shell::commandBar() const
{
    return m_state->bar;
}

// Also counts a modal that has ended but has not been settled yet.
int Shell::modalDepth() const
{
    return int(m_state->modals.size());
}

}
