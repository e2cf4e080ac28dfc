#pragma once

#include "RulerState.h"

#include <cstdint>

namespace tarvel {

// Sizes of the strip artwork and where each piece is drawn in the window.
struct RulerLayout {
    static constexpr int32_t stripLength = 1279;
    static constexpr int32_t upperBodyHeight = 49;
    static constexpr int32_t slideHeight = 90;
    static constexpr int32_t lowerBodyHeight = 56;
    static constexpr int32_t minimapLength = 230;
    static constexpr int32_t minimapUpperHeight = 9;
    static constexpr int32_t minimapSlideHeight = 16;
    static constexpr int32_t minimapLowerHeight = 10;
    static constexpr int32_t cursorWidth = 39;
    static constexpr int32_t cursorTopHeight = 4;
    static constexpr int32_t cursorBottomHeight = 14;

    static constexpr int32_t viewLeft = 2;
    static constexpr int32_t viewWidth = 236;
    static constexpr int32_t upperBodyTop = 58;
    static constexpr int32_t slideTop = 106;
    static constexpr int32_t lowerBodyTop = 195;
    static constexpr int32_t cursorTopPieceY = 54;
    static constexpr int32_t cursorBottomPieceY = 251;
};

// The two minimap factors, each the double nearest to the reciprocal of the
// reduction it stands for. Products with them are truncated toward zero; a
// division by 5.45 would give other results at multiples of 109.
constexpr double kMinimapSlideFactor = 0.18348623853211007; // k1, about 1 / 5.45
constexpr double kMinimapViewFactor = 0.1869158878504673;   // k2, about 1 / 5.35

// View geometry: where columns of the strips and the parts of the cursor stand
// on the screen for a given position of the rule.
int32_t bodyColumnScreenX(RulerState const&, int32_t bodyColumn);
int32_t slideColumnScreenX(RulerState const&, int32_t slideColumn);
int32_t cursorLeftScreenX(RulerState const&);
int32_t hairlineScreenX(RulerState const&);
int32_t glassLeftScreenX(RulerState const&);
int32_t glassRightScreenX(RulerState const&);
int32_t hairlineBodyColumn(RulerState const&);
int32_t hairlineSlideColumn(RulerState const&);

// Minimap geometry.
int32_t minimapBodyScreenX(int32_t minimapColumn);
int32_t minimapSlideShift(RulerState const&);
int32_t minimapSlideScreenX(RulerState const&, int32_t minimapColumn);
int32_t minimapHairlineScreenX(RulerState const&);
int32_t minimapFrameLeft(RulerState const&);
int32_t minimapFrameRight(RulerState const&);

}
