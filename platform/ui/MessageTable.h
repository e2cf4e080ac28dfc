#pragma once

#include "gfx/Painter.h"
#include "gfx/Point.h"
#include "ui/CommandState.h"
#include "ui/Identifiers.h"
#include "ui/Key.h"
#include "ui/WheelEvent.h"

#include <span>
#include <string_view>
#include <type_traits>

namespace ui {

class Window;

enum class MessageKind {
    Create,
    Paint,
    EraseBackground,
    StylusDown,
    StylusMove,
    StylusUp,
    DoubleTap,
    ContextMenu,
    Timer,
    Command,
    InitDialog,
    KeyDown,
    KeyUp,
    TextInput,
    Wheel,
};

enum class CreateResult {
    Created,
    // The window cannot be made; the program does not start.
    Refused,
};

enum class EraseResult {
    // The handler did all the erasing there is to do (possibly none).
    Erased,
    // The framework fills the client area with white.
    NotErased,
};

// One message on its way to a handler. Which fields mean something depends
// on `kind`; the handler's return value, if it has one, comes back in the
// result fields.
struct Message {
    MessageKind kind;
    CommandId command { 0 };
    TimerId timer { 0 };
    gfx::Point point {};
    gfx::Painter* painter { nullptr };
    CreateResult createResult { CreateResult::Created };
    EraseResult eraseResult { EraseResult::NotErased };
    KeyEvent key {};
    std::string_view text {};
    WheelEvent wheel {};
    KeyResult keyResult { KeyResult::NotHandled };
};

// One row of a window class's message table: a message kind (with the command
// identifier for commands) and the member function
// that handles it. Rows are made with the functions below, which check the
// member function's signature at compile time:
//
//     std::span<ui::MessageEntry const> CMainFrame::messageTable()
//     {
//         static constexpr ui::MessageEntry table[] = {
//             ui::onCreate<&CMainFrame::OnCreate>(),
//             ui::onPaint<&CMainFrame::OnPaint>(),
//             ui::onStylusDown<&CMainFrame::OnStylusDown>(),
//         };
//         return table;
//     }
//
// The first row that matches a message handles it.
struct MessageEntry {
    using Thunk = void (*)(Window&, Message&);

    MessageKind kind;
    CommandId command;
    Thunk thunk;
};

namespace detail {

template<typename Method>
struct MethodTraits;

template<typename Class, typename Return, typename... Arguments>
struct MethodTraits<Return (Class::*)(Arguments...)> {
    using ClassType = Class;
};

template<auto Method>
using ClassOf = typename MethodTraits<decltype(Method)>::ClassType;

template<auto Method>
ClassOf<Method>& windowOf(Window& window)
{
    static_assert(std::is_base_of_v<Window, ClassOf<Method>>, "a message handler must be a member of a window class");
    return static_cast<ClassOf<Method>&>(window);
}

template<auto Method>
void callCreate(Window& window, Message& message)
{
    message.createResult = (windowOf<Method>(window).*Method)();
}

template<auto Method>
void callPaint(Window& window, Message& message)
{
    (windowOf<Method>(window).*Method)(*message.painter);
}

template<auto Method>
void callErase(Window& window, Message& message)
{
    message.eraseResult = (windowOf<Method>(window).*Method)(*message.painter);
}

template<auto Method>
void callWithPoint(Window& window, Message& message)
{
    (windowOf<Method>(window).*Method)(message.point);
}

template<auto Method>
void callTimer(Window& window, Message& message)
{
    (windowOf<Method>(window).*Method)(message.timer);
}

template<auto Method>
void callPlain(Window& window, Message&)
{
    (windowOf<Method>(window).*Method)();
}

template<auto Method>
void callKeyDown(Window& window, Message& message)
{
    message.keyResult = (windowOf<Method>(window).*Method)(message.key);
}

template<auto Method>
void callKeyUp(Window& window, Message& message)
{
    (windowOf<Method>(window).*Method)(message.key);
}

template<auto Method>
void callTextInput(Window& window, Message& message)
{
    message.keyResult = (windowOf<Method>(window).*Method)(message.text);
}

template<auto Method>
void callWheel(Window& window, Message& message)
{
    (windowOf<Method>(window).*Method)(message.wheel);
}

template<auto Method, typename Expected>
constexpr void checkSignature()
{
    using Class = ClassOf<Method>;
    static_assert(std::is_same_v<decltype(Method), Expected Class::*>, "the handler's signature does not fit its message");
}

}

// CreateResult OnCreate()
template<auto Method>
constexpr MessageEntry onCreate()
{
    detail::checkSignature<Method, CreateResult()>();
    return { MessageKind::Create, 0, &detail::callCreate<Method> };
}

// void OnPaint(gfx::Painter& window): draws into the window's client surface.
template<auto Method>
constexpr MessageEntry onPaint()
{
    detail::checkSignature<Method, void(gfx::Painter&)>();
    return { MessageKind::Paint, 0, &detail::callPaint<Method> };
}

// EraseResult OnEraseBackground(gfx::Painter& window)
template<auto Method>
constexpr MessageEntry onEraseBackground()
{
    detail::checkSignature<Method, EraseResult(gfx::Painter&)>();
    return { MessageKind::EraseBackground, 0, &detail::callErase<Method> };
}

// void OnStylusDown(gfx::Point client), and likewise for the others below.
template<auto Method>
constexpr MessageEntry onStylusDown()
{
    detail::checkSignature<Method, void(gfx::Point)>();
    return { MessageKind::StylusDown, 0, &detail::callWithPoint<Method> };
}

template<auto Method>
constexpr MessageEntry onStylusMove()
{
    detail::checkSignature<Method, void(gfx::Point)>();
    return { MessageKind::StylusMove, 0, &detail::callWithPoint<Method> };
}

template<auto Method>
constexpr MessageEntry onStylusUp()
{
    detail::checkSignature<Method, void(gfx::Point)>();
    return { MessageKind::StylusUp, 0, &detail::callWithPoint<Method> };
}

template<auto Method>
constexpr MessageEntry onDoubleTap()
{
    detail::checkSignature<Method, void(gfx::Point)>();
    return { MessageKind::DoubleTap, 0, &detail::callWithPoint<Method> };
}

// void OnContextMenu(gfx::Point client): the tap-and-hold request, at the
// point that was held.
template<auto Method>
constexpr MessageEntry onContextMenu()
{
    detail::checkSignature<Method, void(gfx::Point)>();
    return { MessageKind::ContextMenu, 0, &detail::callWithPoint<Method> };
}

// KeyResult OnKeyDown(KeyEvent const&): a key pressed (or repeated) while the
// window has the keyboard. Keys that type a character also come as text.
template<auto Method>
constexpr MessageEntry onKeyDown()
{
    detail::checkSignature<Method, KeyResult(KeyEvent const&)>();
    return { MessageKind::KeyDown, 0, &detail::callKeyDown<Method> };
}

// void OnKeyUp(KeyEvent const&): the key is let go; its modifiers are those
// held when it went down.
template<auto Method>
constexpr MessageEntry onKeyUp()
{
    detail::checkSignature<Method, void(KeyEvent const&)>();
    return { MessageKind::KeyUp, 0, &detail::callKeyUp<Method> };
}

// KeyResult OnTextInput(std::string_view utf8): characters typed, as the
// keyboard's layout or an input method delivers them (one or more).
template<auto Method>
constexpr MessageEntry onTextInput()
{
    detail::checkSignature<Method, KeyResult(std::string_view)>();
    return { MessageKind::TextInput, 0, &detail::callTextInput<Method> };
}

// void OnWheel(WheelEvent const&): the mouse wheel, at a client point.
template<auto Method>
constexpr MessageEntry onWheel()
{
    detail::checkSignature<Method, void(WheelEvent const&)>();
    return { MessageKind::Wheel, 0, &detail::callWheel<Method> };
}

// void OnTimer(TimerId)
template<auto Method>
constexpr MessageEntry onTimer()
{
    detail::checkSignature<Method, void(TimerId)>();
    return { MessageKind::Timer, 0, &detail::callTimer<Method> };
}

// void OnSomething(): a control's click in a dialog. A frame window's
// commands are its actions (ui/Action.h).
template<auto Method>
constexpr MessageEntry onCommand(CommandId id)
{
    detail::checkSignature<Method, void()>();
    return { MessageKind::Command, id, &detail::callPlain<Method> };
}

template<auto Method>
constexpr MessageEntry onClicked(ControlId id)
{
    return onCommand<Method>(id);
}

// void OnInitDialog(): runs after the dialog's controls are made, before it
// shows.
template<auto Method>
constexpr MessageEntry onInitDialog()
{
    detail::checkSignature<Method, void()>();
    return { MessageKind::InitDialog, 0, &detail::callPlain<Method> };
}

}
