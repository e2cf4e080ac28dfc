#pragma once

#include "ui/Identifiers.h"

#include <span>
#include <vector>

namespace ui {

class FrameWindow;
class JsonWriter;
class Resources;

// The commands of a menu's items and then of a toolbar's buttons, in the
// order they stand, each once; a missing menu or toolbar adds none.
std::vector<CommandId> barCommands(Resources const&, ResourceId menu, ResourceId toolbar);

// The "commands" member of a state dump: one object per command, keyed by
// its number as "0x%04x", telling whether it is enabled and checked as the
// window's command rule gives it.
void writeCommandStates(JsonWriter&, FrameWindow const&, std::span<CommandId const>);

}
