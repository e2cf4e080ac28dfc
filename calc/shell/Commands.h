#pragma once

#include "kestromResources.h"
#include "ui/Identifiers.h"

namespace Kestrom {

// The commands of menu 128 and toolbar 128 are Command::settings and the
// others that kestrom.res names; the build declares them in
// "kestromResources.h", the controls of the settings dialog as
// Control::speedKnots and so on.

// Resource identifiers.
inline constexpr ui::ResourceId mainResource = 128; // menu, toolbar and title string
inline constexpr ui::ResourceId settingsDialogTemplate = 130;

}
