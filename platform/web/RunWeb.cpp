#include "web/RunWeb.h"

#include "base/Assert.h"
#include "gfx/Bitmap.h"
#include "gfx/NightPalette.h"
#include "gfx/Painter.h"
#include "ui/Host.h"
#include "ui/FrameWindow.h"
#include "ui/Key.h"
#include "ui/MessageTable.h"
#include "ui/ProgramDescription.h"
#include "ui/Shell.h"
#include "ui/VirtualClock.h"
#include "web/BrowserCalls.h"
#include "web/BrowserSettings.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace ui {

namespace {

// The handheld's screen on a web page, the pointer as its stylus.
//
// The page queues the user's input and wakes the program; on each wake the
// host takes what is queued, feeds the shell, shows the screen and asks the
// page to wake it again when more input comes or the shell's next deadline is
// reached, so that a program that waits for its user costs the browser
// nothing. Message boxes and dialogs are the shell's state: a wake is the
// same whether one is open or not.
class WebHost final : public Host {
public:
    explicit WebHost(ProgramDescription const& program)
        : m_settings(program)
        , m_virtualClock(web::pageWantsVirtualClock())
        , m_startMilliseconds(web::monotonicMilliseconds())
    {
        m_night = m_settings.night();
    }

    void attach(Shell& shell) { m_shell = &shell; }
    // The first wake, once the shell has started.
    void begin();
    // Handles what the page queued and the timers that are due, shows the
    // screen and asks for the next wake. After the main window closed, the
    // page stays: it may still ask for the state dump, as playback may after
    // the exit command.
    void wake();

    Milliseconds now() const override;
    void screenChanged() override { m_screenChanged = true; }
    void titleChanged() override;
    std::optional<bool> nightPalette() const override { return m_night; }
    void setNightPalette(bool night) override;
    std::string clipboardText() const override { return m_clipboard; }
    void setClipboardText(std::string const& text) override;
    PointerKind pointerKind() const override { return m_pointerKind; }
    TabKeys tabKeys() const override { return TabKeys::KeptByHost; }
    store::SettingsStore settingsStore() const override { return m_settings.programStore(); }

private:
    // Handles everything queued; stops early when the main window closed.
    void handleQueuedInput();
    void answerDumps();
    void handle(web::Input const& input);
    // The main window painted `count` times into a surface of its own, as a
    // benchmark measures it natively; the milliseconds all of them took.
    double timeRepaints(int count);
    std::optional<double> wakeUpTimeout() const;
    void presentIfNeeded();
    void takeInStoredPalette();

    Shell* m_shell { nullptr };
    web::BrowserSettings m_settings;
    bool const m_virtualClock;
    double const m_startMilliseconds;
    Milliseconds m_virtualNow { 0 };
    bool m_screenChanged { true };
    bool m_night { false };
    // Made at the first frame shown in the night palette.
    gfx::Bitmap m_nightFrame;
    bool m_stylusDown { false };
    PointerKind m_pointerKind { PointerKind::Stylus };
    gfx::Point m_lastStylusPoint;
    std::string m_clipboard;
    bool m_ended { false };
};

Milliseconds WebHost::now() const
{
    if (m_virtualClock)
        return m_virtualNow;
    return Milliseconds(static_cast<long long>(web::monotonicMilliseconds() - m_startMilliseconds));
}

void WebHost::begin()
{
    NAVKIT_ASSERT(m_shell);
    titleChanged();
    wake();
}

void WebHost::answerDumps()
{
    for (web::Input input = web::takeInput(); input.kind != web::InputKind::Nothing; input = web::takeInput()) {
        if (input.kind == web::InputKind::Dump)
            handle(input);
    }
}

void WebHost::titleChanged()
{
    if (m_shell)
        web::setDocumentTitle(m_shell->title());
}

void WebHost::setNightPalette(bool night)
{
    m_night = night;
    m_settings.setNight(night);
    // The same frame again, in the other palette.
    m_screenChanged = true;
}

void WebHost::takeInStoredPalette()
{
    // Another tab chose the palette: this one follows, as it would on a reload.
    if (bool const night = m_settings.night(); night != m_night) {
        m_night = night;
        m_screenChanged = true;
    }
}

void WebHost::setClipboardText(std::string const& text)
{
    m_clipboard = text;
    web::setClipboard(text);
}

void WebHost::wake()
{
    if (!m_ended) {
        handleQueuedInput();
        if (!m_shell->isClosed())
            m_shell->fireDueTimers();
        if (m_settings.keepChanges())
            takeInStoredPalette();
        presentIfNeeded();
        if (!m_shell->isClosed()) {
            web::scheduleWake(wakeUpTimeout());
            return;
        }
        m_ended = true;
        web::programEnded();
    }
    answerDumps();
    web::scheduleWake(std::nullopt);
}

void WebHost::handleQueuedInput()
{
    while (!m_shell->isClosed()) {
        web::Input const input = web::takeInput();
        if (input.kind == web::InputKind::Nothing)
            return;
        handle(input);
    }
}

std::optional<double> WebHost::wakeUpTimeout() const
{
    // On the virtual clock time moves only with the page's Advance input.
    if (m_virtualClock)
        return std::nullopt;
    auto const deadline = m_shell->nextDeadline();
    if (!deadline)
        return std::nullopt;
    auto const remaining = (*deadline - now()).count();
    return remaining > 0 ? double(remaining) : 0.0;
}

void WebHost::handle(web::Input const& input)
{
    gfx::Point const point { input.fields[0], input.fields[1] };
    switch (input.kind) {
    case web::InputKind::Nothing:
        break;
    case web::InputKind::Press:
        if (!m_stylusDown) {
            m_stylusDown = true;
            m_lastStylusPoint = point;
            m_pointerKind = input.fields[2] ? PointerKind::Finger : PointerKind::Stylus;
            m_shell->press(point);
        }
        break;
    case web::InputKind::Move:
        if (m_stylusDown) {
            m_lastStylusPoint = point;
            m_shell->move(point);
        }
        break;
    case web::InputKind::Release:
        if (m_stylusDown) {
            m_stylusDown = false;
            m_shell->release(point);
        }
        break;
    case web::InputKind::RightClick:
        if (!m_stylusDown)
            m_shell->rightClick(point);
        break;
    case web::InputKind::KeyDown:
        m_shell->keyDown({ KeySym(input.fields[0]), Modifiers(input.fields[1]), input.fields[2] ? KeyRepeat::Repeat : KeyRepeat::First });
        break;
    case web::InputKind::KeyUp:
        m_shell->keyUp({ KeySym(input.fields[0]), Modifiers(input.fields[1]), KeyRepeat::First });
        break;
    case web::InputKind::Text:
        if (!input.text.empty())
            m_shell->textInput(input.text);
        break;
    case web::InputKind::Wheel:
        if (input.fields[2] != 0)
            m_shell->wheel({ point, input.fields[2], Modifiers(input.fields[3]) });
        break;
    case web::InputKind::Paste:
        // The browser hands the clipboard over only with the paste itself.
        m_clipboard = input.text;
        m_shell->keyDown({ KeySym('v'), Modifiers::Ctrl, KeyRepeat::First });
        m_shell->keyUp({ KeySym('v'), Modifiers::Ctrl, KeyRepeat::First });
        break;
    case web::InputKind::Advance:
        if (m_virtualClock)
            advanceVirtualClock(*m_shell, m_virtualNow, Milliseconds(input.fields[0]));
        break;
    case web::InputKind::Dump: {
        FrameWindow const* window = m_shell->mainWindow();
        auto const& describe = m_shell->program().dumpState;
        web::answerDump(input.fields[0], window && describe ? describe(*window) : "{}");
        break;
    }
    case web::InputKind::Repaint:
        web::answerRepaint(input.fields[1], timeRepaints(input.fields[0]));
        break;
    case web::InputKind::Stored:
        // Taken in by keepChanges once the batch is handled.
        m_settings.storageChanged();
        break;
    case web::InputKind::FocusLost:
        // A button let go outside the page never comes back here; lift the
        // stylus where it was last, so that no drag stays stuck.
        if (m_stylusDown) {
            m_stylusDown = false;
            m_shell->release(m_lastStylusPoint);
        }
        break;
    }
}

double WebHost::timeRepaints(int count)
{
    FrameWindow* window = m_shell->mainWindow();
    if (!window || count <= 0)
        return 0;
    gfx::Bitmap surface(Shell::clientSize);
    gfx::Painter painter(surface);
    Message paint { MessageKind::Paint };
    paint.painter = &painter;
    double const start = web::monotonicMilliseconds();
    for (int i = 0; i < count; ++i)
        window->send(paint);
    return web::monotonicMilliseconds() - start;
}

void WebHost::presentIfNeeded()
{
    if (!std::exchange(m_screenChanged, false))
        return;
    gfx::Bitmap const* frame = &m_shell->screen();
    if (m_night) {
        if (m_nightFrame.isNull())
            m_nightFrame = gfx::Bitmap(Shell::screenSize);
        gfx::mapToNight(*frame, m_nightFrame);
        frame = &m_nightFrame;
    }
    web::present(frame->scanline(0), frame->width(), frame->height(), frame->pitch() / 4);
}

}

namespace {

// The page's one program: it outlives main, which returns once the program
// has started; from then on the page runs it through navkit_wake.
struct PageProgram {
    explicit PageProgram(ProgramDescription const& program)
        : host(program)
        , shell(host, program)
    {
        host.attach(shell);
    }

    WebHost host;
    Shell shell;
};

PageProgram* pageProgram = nullptr;

}

int RunWeb(ProgramDescription const& program)
{
    web::takeInGlyphAtlas();
    NAVKIT_ASSERT(!pageProgram);
    pageProgram = new PageProgram(program);
    if (auto started = pageProgram->shell.start(); !started) {
        std::fprintf(stderr, "%s: %s\n", std::string(program.name).c_str(), started.error().message.c_str());
        web::programEnded();
        return 1;
    }
    pageProgram->host.begin();
    return 0;
}

}

// The page's call: input was queued, or the time asked for has come.
extern "C" EMSCRIPTEN_KEEPALIVE void navkit_wake()
{
    if (ui::pageProgram)
        ui::pageProgram->host.wake();
}
