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

private:
    static bool carriesCommand(MessageKind kind) { return kind == MessageKind::Command; }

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
