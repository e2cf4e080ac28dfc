#pragma once

#include "tarvelResources.h"
#include "ui/Identifiers.h"

namespace tarvel {

// The commands of menu 128 and toolbar 151 are command::undo and the others
// that tarvel.res names; the build declares them in "tarvelResources.h".

inline constexpr ui::ResourceId kMainMenu = 128;
inline constexpr ui::ResourceId kTitleString = 128;
inline constexpr ui::ResourceId kToolbar = 151;

// The two timers of the hold repeat: the first fires once after the press has
// been held still, the second then moves the held part step by step.
inline constexpr ui::TimerId kHoldDelayTimer = 1;
inline constexpr ui::TimerId kHoldRepeatTimer = 2;

}
