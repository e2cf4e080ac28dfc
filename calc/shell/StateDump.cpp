// The calculator's state as playback's one line of JSON.

#include "CMainFrame.h"
#include "Commands.h"

#include "ui/JsonWriter.h"
#include "ui/Resources.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace Kestrom {

namespace {

// One JSON object or array being written. ui::JsonWriter has no literal for
// true and false, which the dump needs, so the members are joined here from
// its number and string forms.
class JsonMembers {
public:
    explicit JsonMembers(char open) : m_text(1, open) { }

    JsonMembers& raw(std::string_view name, std::string_view json)
    {
        separate();
        if (!name.empty()) {
            m_text += ui::jsonString(name);
            m_text += ':';
        }
        m_text += json;
        return *this;
    }
    JsonMembers& number(std::string_view name, double value) { return raw(name, ui::jsonNumber(value)); }
    JsonMembers& integer(std::string_view name, std::int64_t value) { return raw(name, std::to_string(value)); }
    JsonMembers& boolean(std::string_view name, bool value) { return raw(name, value ? "true" : "false"); }
    JsonMembers& string(std::string_view name, std::string_view value) { return raw(name, ui::jsonString(value)); }

    std::string close(char end)
    {
        m_text.push_back(end);
        return std::move(m_text);
    }

private:
    void separate()
    {
        if (m_text.size() > 1)
            m_text.push_back(',');
    }

    std::string m_text;
};

char const* StateName(SlotState state)
{
    switch (state) {
    case SlotState::Empty:
        return "Empty";
    case SlotState::Entered:
        return "Entered";
    case SlotState::Computed:
        return "Computed";
    }
    return "Empty";
}

template<typename Sheet>
JsonMembers SheetMembers(Sheet const& sheet)
{
    JsonMembers members('{');
    members.integer("selectedRow", sheet.selectedRow);
    members.integer("rowPressed", sheet.rowPressed);
    members.integer("speedUnit", std::int64_t(sheet.units.speedUnit));
    members.integer("windUnit", std::int64_t(sheet.units.windUnit));
    members.integer("distanceUnit", std::int64_t(sheet.units.distanceUnit));
    members.integer("timeUnit", std::int64_t(sheet.units.timeUnit));
    members.integer("clearEntry", sheet.clearEntry);
    JsonMembers slots('[');
    for (int j = 0; j < Sheet::slotCount; ++j) {
        JsonMembers slot('{');
        slot.string("state", StateName(sheet.state(j)));
        slot.number("display", sheet.displayValue(j));
        slot.number("internal", sheet.internalValue(j));
        slot.string("text", sheet.text(j));
        slots.raw({}, slot.close('}'));
    }
    members.raw("slots", slots.close(']'));
    return members;
}

// Every command of the main menu and the toolbar, in ascending order.
std::vector<ui::CommandId> CommandsOf(ui::Resources const& resources)
{
    std::vector<ui::CommandId> commands;
    if (ui::Menu const* menu = resources.menu(mainResource)) {
        for (ui::MenuPopup const& popup : menu->popups) {
            for (ui::MenuItem const& item : popup.items) {
                if (item.kind == ui::MenuItemKind::Command)
                    commands.push_back(item.command);
            }
        }
    }
    if (ui::Toolbar const* toolbar = resources.toolbar(mainResource)) {
        for (ui::ToolbarItem const& item : toolbar->items) {
            if (item.kind == ui::ToolbarItemKind::Button)
                commands.push_back(item.command);
        }
    }
    std::sort(commands.begin(), commands.end());
    commands.erase(std::unique(commands.begin(), commands.end()), commands.end());
    return commands;
}

std::string CommandKey(ui::CommandId command)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%04x", unsigned(command));
    return text;
}

}

std::string CMainFrame::DumpState() const
{
    JsonMembers dump('{');
    dump.string("program", "kestrom");
    dump.integer("page", m_page);
    dump.integer("conversionShown", m_conversionShown);
    dump.boolean("keypadShown", IsKeypadShown());
    dump.integer("undoCount", m_undoHistory.count());

    JsonMembers entry('{');
    entry.string("text", m_keypad.entry().text);
    entry.integer("hasPoint", m_keypad.entry().hasPoint);
    entry.integer("negative", m_keypad.entry().negative);
    dump.raw("entry", entry.close('}'));

    dump.raw("wind", SheetMembers(m_windSheet).close('}'));

    JsonMembers turn = SheetMembers(m_turnSheet);
    turn.number("nextOverfly", m_turnSheet.nextOverfly);
    turn.boolean("nextOverflyValid", m_turnSheet.nextOverflyValid);
    turn.number("nextHeading", m_turnSheet.nextHeading);
    turn.boolean("nextHeadingValid", m_turnSheet.nextHeadingValid);
    dump.raw("turn", turn.close('}'));

    JsonMembers commands('{');
    for (ui::CommandId command : CommandsOf(resources())) {
        JsonMembers state('{');
        // A command without a handler shows disabled whatever its rule says.
        bool enabled = handles(ui::MessageKind::Command, command) && IsCommandEnabled(command);
        state.boolean("enabled", enabled);
        state.boolean("checked", false);
        commands.raw(CommandKey(command), state.close('}'));
    }
    dump.raw("commands", commands.close('}'));
    return dump.close('}');
}

}
