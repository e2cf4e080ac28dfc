#pragma once

#include "ui/CommandState.h"
#include "ui/Identifiers.h"

#include <span>
#include <type_traits>

namespace ui {

class FrameWindow;

// One command of a program, declared once in its window's action table:
// the command (and the toolbar button that does the same under a number of
// its own, if it has one), the member function that carries it out and the
// rule that says whether it is enabled and checked. The menu item the
// resources give the command holds its text and keys, and so its line in the
// key list. The menus, the toolbar, the accelerators, the shell, the state
// dump and lowering all ask FrameWindow::commandState, which reads this
// table and nothing else:
//
//     std::span<ui::Action const> CMainFrame::actions()
//     {
//         static constexpr ui::Action table[] = {
//             ui::action<&CMainFrame::close>(Command::exit),
//             ui::action<&CMainFrame::OnUndo, &CMainFrame::CanUndo>(Command::undo, Command::undoButton),
//             ui::action<&CMainFrame::OnClamp, &CMainFrame::CanMove, &CMainFrame::IsClamped>(command::clampCursor),
//         };
//         return table;
//     }
//
// A rule is a const member function returning bool; a command without an
// enable rule is always enabled, one without a check rule never checked, and
// a command no row names is disabled.
struct Action {
    using Perform = void (*)(FrameWindow&);
    using Rule = bool (*)(FrameWindow const&);

    CommandId command { 0 };
    // The toolbar's own number for the same command; 0 when it has none.
    CommandId button { 0 };
    Perform perform { nullptr };
    Rule enabled { nullptr };
    Rule checked { nullptr };

    constexpr bool carries(CommandId id) const { return id == command || (button != 0 && id == button); }
};

namespace detail {

template<typename Method>
struct ActionMethod;

template<typename Class>
struct ActionMethod<void (Class::*)()> {
    using ClassType = Class;
};

template<typename Class>
struct ActionMethod<bool (Class::*)() const> {
    using ClassType = Class;
};

template<auto Method>
using ActionClass = typename ActionMethod<decltype(Method)>::ClassType;

template<auto Method>
void perform(FrameWindow& window)
{
    (static_cast<ActionClass<Method>&>(window).*Method)();
}

template<auto Method>
bool holds(FrameWindow const& window)
{
    return (static_cast<ActionClass<Method> const&>(window).*Method)();
}

template<auto Method>
constexpr Action::Rule ruleOf()
{
    if constexpr (std::is_same_v<decltype(Method), std::nullptr_t>)
        return nullptr;
    else
        return &holds<Method>;
}

}

// void Perform(); bool Enabled() const; bool Checked() const.
template<auto Perform, auto Enabled = nullptr, auto Checked = nullptr>
constexpr Action action(CommandId command, CommandId button = 0)
{
    static_assert(std::is_base_of_v<FrameWindow, detail::ActionClass<Perform>>, "an action's handler must be a member of a frame window class");
    return { command, button, &detail::perform<Perform>, detail::ruleOf<Enabled>(), detail::ruleOf<Checked>() };
}

// The row that carries the command; nothing when none does.
constexpr Action const* actionFor(std::span<Action const> actions, CommandId command)
{
    for (Action const& action : actions) {
        if (action.carries(command))
            return &action;
    }
    return nullptr;
}

}
