#pragma once

#include "ui/ProgramDescription.h"

// The slide rule program: its one window, its resources and its state dump,
// for the desktop host, playback and the tests.
ui::ProgramDescription const& tarvelProgram();
