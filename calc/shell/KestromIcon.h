#pragma once

#include "gfx/VectorIcon.h"

// The calculator's icon: a handheld calculator whose screen shows a wind
// triangle. The window icon and the installed icon files are drawn from it.
gfx::VectorIcon kestromIcon();
