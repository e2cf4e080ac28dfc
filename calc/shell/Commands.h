#pragma once

#include "ui/Identifiers.h"

namespace Kestrom {

// The command identifiers of menu 128 and toolbar 128.
namespace Command {
inline constexpr ui::CommandId exit = 0x8008;
// The toolbar's blank first button. Nothing handles it, so it shows disabled.
inline constexpr ui::CommandId blankButton = 0x800a;
inline constexpr ui::CommandId settings = 0x8012;
inline constexpr ui::CommandId nextLeg = 0x8013;
inline constexpr ui::CommandId undo = 0x8014;
inline constexpr ui::CommandId newCalculation = 0x8015;
inline constexpr ui::CommandId about = 0x8016;
inline constexpr ui::CommandId undoButton = 0x8017;
inline constexpr ui::CommandId nextLegButton = 0x8018;
}

// Resource identifiers.
inline constexpr ui::ResourceId mainResource = 128; // menu, toolbar and title string
inline constexpr ui::ResourceId settingsDialogTemplate = 130;

}
