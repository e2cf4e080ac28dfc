#include "ui/CommandDump.h"

#include "ui/FrameWindow.h"
#include "ui/IntegerText.h"
#include "ui/JsonWriter.h"
#include "ui/PlatformActions.h"
#include "ui/Resources.h"

#include <algorithm>
#include <string>

namespace ui {

std::vector<CommandId> barCommands(Resources const& resources, ResourceId menuId, ResourceId toolbarId)
{
    std::vector<CommandId> commands;
    auto add = [&](CommandId command) {
        if (std::find(commands.begin(), commands.end(), command) == commands.end())
            commands.push_back(command);
    };
    if (Menu const* menu = resources.menu(menuId)) {
        for (MenuPopup const& popup : menu->popups) {
            for (MenuItem const& item : popup.items) {
                // The platform's own commands are the host's state, not the program's.
                if (item.kind == MenuItemKind::Command && !isPlatformCommand(item.command))
                    add(item.command);
            }
        }
    }
    if (Toolbar const* toolbar = resources.toolbar(toolbarId)) {
        for (ToolbarItem const& item : toolbar->items) {
            if (item.kind == ToolbarItemKind::Button)
                add(item.command);
        }
    }
    return commands;
}

void writeCommandStates(JsonWriter& json, FrameWindow const& window, std::span<CommandId const> commands)
{
    json.key("commands").beginObject();
    for (CommandId command : commands) {
        CommandState state = window.commandState(command);
        json.key(hexText(unsigned(command))).beginObject();
        json.key("enabled").boolean(state.isEnabled());
        json.key("checked").boolean(state.isChecked());
        json.endObject();
    }
    json.endObject();
}

}
