#pragma once

#include <optional>

#include "ui/CommandState.h"
#include "ui/Identifiers.h"
#include "ui/MessageTable.h"

#include <span>

namespace ui {

// The part shared by frame windows and dialogs: a message table and the
// sending of messages through it.
class Window {
public:
    explicit Window(std::span<MessageEntry const> table)
        : m_table(table) { }
    virtual ~Window() = default;
    Window(Window const&) = delete;
    Window& operator=(Window const&) = delete;

    // Whether the table has a row for the message (and command).
    bool handles(MessageKind kind, CommandId command = 0) const { return find(kind, command) != nullptr; }

    // Hands the message to the handler of the first matching row; false when
    // the table has none.
    bool send(Message& message)
    {
        MessageEntry const* entry = find(message.kind, message.command);
        if (!entry)
            return false;
        entry->thunk(*this, message);
        return true;
    }

    // The enable and check state of a command, as its enable handler sets it.
    CommandState commandState(CommandId command)
    {
        if (auto platformState = platformCommandState(command))
            return *platformState;
        CommandState state;
        state.command = command;
        state.enablement = enabledIf(handles(MessageKind::Command, command));
        Message message { MessageKind::UpdateCommand };
        message.command = command;
        message.commandState = &state;
        send(message);
        if (!handles(MessageKind::Command, command))
            state.enablement = Enablement::Disabled;
        return state;
    }

protected:
    // The state of a command the platform answers itself, for a window that
    // knows the host; nothing for the program's own commands.
    virtual std::optional<CommandState> platformCommandState(CommandId) const { return std::nullopt; }

private:
    static bool carriesCommand(MessageKind kind) { return kind == MessageKind::Command || kind == MessageKind::UpdateCommand; }

    MessageEntry const* find(MessageKind kind, CommandId command) const
    {
        for (MessageEntry const& entry : m_table) {
            if (entry.kind == kind && (!carriesCommand(kind) || entry.command == command))
                return &entry;
        }
        return nullptr;
    }

    std::span<MessageEntry const> m_table;
};

}
