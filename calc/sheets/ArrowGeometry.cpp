#include "ArrowGeometry.h"

#include "WindSheet.h"

#include <cmath>

namespace Kestrom {

namespace {

std::int32_t TruncatedProduct(std::int32_t length, double factor)
{
    return static_cast<std::int32_t>(std::trunc(length * factor));
}

}

ArrowGeometry BuildArrowGeometry(double degrees)
{
    constexpr std::int32_t left = WindSheet::diagramLeft;
    constexpr std::int32_t top = WindSheet::diagramTop;
    constexpr std::int32_t radius = WindSheet::arrowRadius;
    constexpr std::int32_t head = WindSheet::headAngle;
    constexpr std::int32_t barb = WindSheet::barbLength;
    constexpr std::int32_t notch = WindSheet::notchDepth;

    ArrowGeometry arrow;
    arrow.angle = degrees * arrowRadiansPerDegree;
    arrow.radiusSin = TruncatedProduct(radius, std::sin(arrow.angle));
    arrow.radiusCos = TruncatedProduct(radius, std::cos(arrow.angle));

    arrow.tailX = (left - arrow.radiusSin) + radius;
    arrow.tailY = (arrow.radiusCos + top) + radius;
    arrow.headX = (arrow.radiusSin + left) + radius;
    arrow.headY = (top - arrow.radiusCos) + radius;

    arrow.barbAngle1 = (degrees - head) * arrowRadiansPerDegree;
    arrow.barbAngle2 = ((head + degrees) - 180) * arrowRadiansPerDegree;
    arrow.barb1Sin = TruncatedProduct(barb, std::sin(arrow.barbAngle1));
    arrow.barb1Cos = TruncatedProduct(barb, std::cos(arrow.barbAngle1));
    arrow.barb2Sin = TruncatedProduct(barb, std::sin(arrow.barbAngle2));
    arrow.barb2Cos = TruncatedProduct(barb, std::cos(arrow.barbAngle2));

    arrow.notchSin = TruncatedProduct(radius - notch, std::sin(arrow.angle));
    arrow.notchCos = TruncatedProduct(radius - notch, std::cos(arrow.angle));

    arrow.point1X = arrow.headX - arrow.barb1Sin;
    arrow.point1Y = arrow.headY + arrow.barb1Cos;
    arrow.notchPointX = arrow.notchSin + left + radius;
    arrow.notchPointY = (top - arrow.notchCos) + radius;
    arrow.point3X = arrow.barb2Sin + arrow.headX;
    arrow.point3Y = arrow.headY - arrow.barb2Cos;
    return arrow;
}

namespace {

// The cache holds the direction the arrow was last built for, compared
// exactly: any difference at all rebuilds it.
void UpdateArrow(WindSheet const& sheet, int slot, double& cachedDegrees, ArrowGeometry& arrow)
{
    if (sheet.state(slot) == SlotState::Empty)
        return;
    double degrees = sheet.internalValue(slot);
    if (degrees == cachedDegrees)
        return;
    cachedDegrees = degrees;
    arrow = BuildArrowGeometry(degrees);
}

}

void UpdateArrows(WindSheet& sheet)
{
    UpdateArrow(sheet, WindSlot::Heading, sheet.cachedHeading, sheet.headingArrow);
    UpdateArrow(sheet, WindSlot::Track, sheet.cachedTrack, sheet.trackArrow);
    UpdateArrow(sheet, WindSlot::WindTo, sheet.cachedWind, sheet.windArrow);
}

}
