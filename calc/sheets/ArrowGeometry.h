#pragma once

#include <cstdint>

namespace Kestrom {

class WindSheet;

// The integer geometry of one arrow of the wind triangle diagram, in client
// pixels with y downward. It is built once per direction after a solve, so
// painting only copies the stored points.
struct ArrowGeometry {
    double angle { 0.0 }; // direction in radians (degrees × 0.017453292519444445)
    std::int32_t radiusSin { 0 };
    std::int32_t radiusCos { 0 };
    std::int32_t tailX { 0 };
    std::int32_t tailY { 0 };
    std::int32_t headX { 0 };
    std::int32_t headY { 0 };
    double barbAngle1 { 0.0 };
    double barbAngle2 { 0.0 };
    std::int32_t barb1Sin { 0 };
    std::int32_t barb1Cos { 0 };
    std::int32_t barb2Sin { 0 };
    std::int32_t barb2Cos { 0 };
    std::int32_t notchSin { 0 };
    std::int32_t notchCos { 0 };
    std::int32_t point1X { 0 };
    std::int32_t point1Y { 0 };
    std::int32_t notchPointX { 0 };
    std::int32_t notchPointY { 0 };
    std::int32_t point3X { 0 };
    std::int32_t point3Y { 0 };

    bool operator==(ArrowGeometry const&) const = default;
};

// The diagram draws with its own degree-to-radian factor, which differs from
// the one of the slots in the last digits; the arrows' pixels depend on it.
inline constexpr double arrowRadiansPerDegree = 0.017453292519444445;

// The arrow for a direction in degrees, measured clockwise from straight up:
// a full diameter of the circle of radius arrowRadius around the diagram's
// centre, with two barbs and a notch at its tip.
ArrowGeometry BuildArrowGeometry(double degrees);

// Rebuilds the heading, track and wind arrows of the sheet whose direction
// changed since they were last built; an empty direction keeps its arrow.
void UpdateArrows(WindSheet&);

}
