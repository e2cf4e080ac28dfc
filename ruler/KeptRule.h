#pragma once

#include "RulerState.h"

#include "store/SettingsStore.h"

#include <optional>
#include <string_view>

namespace tarvel {

// Where the rule was left, kept between runs in the slide rule's settings
// store, so that a restart, a reload of the page or a discarded tab finds it
// as it was: the three offsets, the side and the clamp.
//
//   [HKEY_CURRENT_USER\Software\Tarvel\Work]
//   "View"=dword:0000020c
//   "Slide"=dword:ffffff73
//   "Cursor"=dword:fffffdbe
//   "Side"=dword:00000000
//   "Clamp"=dword:00000000
//
// Each is a signed 32-bit number, as the registry writes a DWORD.
inline constexpr std::string_view workKey = "Software\\Tarvel\\Work";

// The rule under workKey. Nothing when there is none, and nothing when it is
// not one the rule could have been left in: a value missing or not a DWORD
// of four bytes, an offset beyond what any move reaches (view −12 to 1056,
// slide −1199 to 1199, cursor −1133 to 87), a side other than 0 and 1 or a
// clamp other than 0 and 1.
std::optional<RulerState> loadKeptRule(store::SettingsStore const& store);

// Creates or opens workKey and writes all five values. A store that cannot
// be written keeps what it had: the rule stays as it is for this run.
void saveKeptRule(store::SettingsStore const& store, RulerState const& rule);

}
