#pragma once

#include "ui/ProgramDescription.h"

// The navigation calculator "Улор": two worksheets, "Скорость и курс" and
// "ЛУР и время", typed into on an on-screen keypad.
ui::ProgramDescription const& kestromProgram();
