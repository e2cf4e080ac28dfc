#pragma once

#include "ui/Identifiers.h"

namespace tarvel {

// The commands of menu 128 and toolbar 151.
namespace command {
inline constexpr ui::CommandId undo = 0x800d;
inline constexpr ui::CommandId exit = 0x800e;
inline constexpr ui::CommandId side1 = 0x800f;
inline constexpr ui::CommandId side2 = 0x8010;
inline constexpr ui::CommandId clampCursor = 0x8012;
// The toolbar's blank button: it carries no command and always shows disabled.
inline constexpr ui::CommandId blankButton = 0x8016;
inline constexpr ui::CommandId undoButton = 0x8017;
inline constexpr ui::CommandId about = 0x8019;
inline constexpr ui::CommandId lessons = 0x801d;
}

inline constexpr ui::ResourceId kMainMenu = 128;
inline constexpr ui::ResourceId kTitleString = 128;
inline constexpr ui::ResourceId kToolbar = 151;

// The two timers of the hold repeat: the first fires once after the press has
// been held still, the second then moves the held part step by step.
inline constexpr ui::TimerId kHoldDelayTimer = 1;
inline constexpr ui::TimerId kHoldRepeatTimer = 2;

}
