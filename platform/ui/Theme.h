#pragma once

#include "gfx/Color.h"
#include "gfx/Font.h"

namespace ui::theme {

// The look of what the shell draws itself: a light grey command bar, white
// menus and boxes with a dark blue caption, as on the handheld.
inline constexpr gfx::Color barFace { 222, 222, 222 };
inline constexpr gfx::Color barEdge { 150, 150, 150 };
inline constexpr gfx::Color barHighlight { 250, 250, 250 };
inline constexpr gfx::Color pressedFace { 190, 190, 190 };
inline constexpr gfx::Color selection { 0, 51, 153 };
inline constexpr gfx::Color selectionText { 255, 255, 255 };
inline constexpr gfx::Color captionFace { 0, 51, 153 };
inline constexpr gfx::Color captionText { 255, 255, 255 };
inline constexpr gfx::Color window { 255, 255, 255 };
inline constexpr gfx::Color text { 0, 0, 0 };
inline constexpr gfx::Color grayText { 150, 150, 150 };
inline constexpr gfx::Color frame { 96, 96, 96 };
inline constexpr gfx::Color lightFrame { 170, 170, 170 };
inline constexpr gfx::Color shadow { 110, 110, 110 };
inline constexpr gfx::Color scrollTrack { 232, 232, 232 };
inline constexpr gfx::Color scrollThumb { 200, 200, 200 };
// The colour a toolbar strip paints where the bar shows through.
inline constexpr gfx::Color toolbarTransparent { 192, 192, 192 };

// Liberation Sans, as the platform's "Arial": 13-pixel cells for menus, boxes
// and lists, bold for captions.
gfx::Font const& uiFont();
gfx::Font const& boldFont();

// The font a dialog template asks for; "System" and the platform's dialog
// faces become the user-interface face. Points are at 96 pixels an inch.
gfx::Font dialogFont(char const* faceName, int points);

}
