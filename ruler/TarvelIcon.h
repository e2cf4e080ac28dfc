#pragma once

#include "gfx/VectorIcon.h"

// The slide rule's icon: a strip of the rule, its slide set against the body,
// under the cursor with its red hairline. The window icon and the installed
// icon files are drawn from it.
gfx::VectorIcon tarvelIcon();
