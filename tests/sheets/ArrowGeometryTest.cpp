#include "SheetPair.h"

#include <sheets/ArrowGeometry.h>

#include <gtest/gtest.h>

namespace Kestrom::Testing {
namespace {

TEST(ArrowGeometry, HeadingZeroPointsStraightUp)
{
    ArrowGeometry arrow = BuildArrowGeometry(0);
    EXPECT_EQ(arrow.tailX, 183);
    EXPECT_EQ(arrow.tailY, 190);
    EXPECT_EQ(arrow.headX, 183);
    EXPECT_EQ(arrow.headY, 90);
    EXPECT_EQ(arrow.point1X, 187);
    EXPECT_EQ(arrow.point1Y, 101);
    EXPECT_EQ(arrow.point3X, 179);
    EXPECT_EQ(arrow.point3Y, 101);
    EXPECT_EQ(arrow.notchPointX, 183);
    EXPECT_EQ(arrow.notchPointY, 97);
}

// Truncation toward zero on both sides of the axes: at 135 degrees the sine
// is positive and the cosine negative.
TEST(ArrowGeometry, SoutheastTruncatesTowardZero)
{
    ArrowGeometry arrow = BuildArrowGeometry(135);
    EXPECT_EQ(arrow.radiusSin, 35);  // 35.36
    EXPECT_EQ(arrow.radiusCos, -35); // -35.36
    EXPECT_EQ(arrow.headX, 218);
    EXPECT_EQ(arrow.headY, 175);
    EXPECT_EQ(arrow.tailX, 148);
    EXPECT_EQ(arrow.tailY, 105);
    EXPECT_EQ(arrow.notchSin, 30); // 30.41
    EXPECT_EQ(arrow.notchCos, -30);
    EXPECT_EQ(arrow.barb1Sin, 10); // 12 sin 115° = 10.88
    EXPECT_EQ(arrow.barb1Cos, -5); // 12 cos 115° = -5.07
    EXPECT_EQ(arrow.barb2Sin, -5); // 12 sin -25° = -5.07
    EXPECT_EQ(arrow.barb2Cos, 10); // 12 cos -25° = 10.88
    EXPECT_EQ(arrow.point3X, 213);
    EXPECT_EQ(arrow.point3Y, 165);
    EXPECT_EQ(arrow.point1X, 208);
    EXPECT_EQ(arrow.point1Y, 170);
    EXPECT_DOUBLE_EQ(arrow.angle, 135 * 0.017453292519444445);
}

// The arrows follow the slots after every solve and keep their geometry
// while a direction is empty.
TEST(UpdateArrows, RebuildsOnlyChangedDirections)
{
    SheetPair pair;
    pair.Enter(Side::Wind, WindSlot::Heading, 0);
    EXPECT_EQ(pair.wind.cachedHeading, 0.0);
    EXPECT_EQ(pair.wind.headingArrow, BuildArrowGeometry(0));
    EXPECT_EQ(pair.wind.cachedTrack, WindSheet::noCachedDirection);
    EXPECT_EQ(pair.wind.cachedWind, WindSheet::noCachedDirection);

    pair.Enter(Side::Wind, WindSlot::Drift, 45);
    EXPECT_EQ(pair.wind.cachedTrack, 45.0);
    EXPECT_EQ(pair.wind.trackArrow, BuildArrowGeometry(45));

    pair.Clear(Side::Wind, WindSlot::Heading);
    EXPECT_EQ(pair.wind.cachedHeading, 0.0);
    EXPECT_EQ(pair.wind.headingArrow, BuildArrowGeometry(0));

    pair.Enter(Side::Wind, WindSlot::WindFrom, 30);
    EXPECT_EQ(pair.wind.cachedWind, 210.0);
    EXPECT_EQ(pair.wind.windArrow, BuildArrowGeometry(210));
}

}
}
