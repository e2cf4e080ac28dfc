#pragma once

#include "ui/ProgramDescription.h"

// The framework's own test program: a window that records every message it
// gets, with menus, toolbar buttons, timers, a draggable square that captures
// the stylus, a settings dialog, a list and message boxes.
ui::ProgramDescription const& framedemoProgram();
