#pragma once

#include <cmath>
#include <optional>

namespace Kestrom {

// The solvers take sines, cosines and tangents of angles in radians, where
// a right angle is not exact: cos(90°) comes out as 6.1e-17, not 0. A divisor
// this close to zero stands for an exact zero of the formula, whose result
// would be a meaningless huge number or no number at all; such a rule then
// derives nothing. A genuinely small divisor from typed values (the cosine of
// 89.999999 degrees is 1.7e-8) is still far above this bound.
inline constexpr double zeroDivisorBound = 1e-12;

inline bool IsEffectivelyZero(double divisor)
{
    return std::fabs(divisor) < zeroDivisorBound;
}

// Sums of speeds times sines and cosines of angles in radians carry a
// rounding error in proportion to the speeds; a result this small against
// them stands for an exact zero (two vectors that cancel), not for a small
// but real quantity.
inline bool IsNegligibleAgainst(double value, double scale)
{
    return std::fabs(value) < zeroDivisorBound * std::fmax(1.0, std::fabs(scale));
}

// The quotient, or nothing when the divisor is (effectively) zero or the
// result is not a finite number.
inline std::optional<double> Quotient(double dividend, double divisor)
{
    if (IsEffectivelyZero(divisor))
        return std::nullopt;
    double result = dividend / divisor;
    if (!std::isfinite(result))
        return std::nullopt;
    return result;
}

// The tangent, or nothing at a pole (the cosine effectively zero), where the
// formula's value is infinite.
inline std::optional<double> Tangent(double radians)
{
    if (IsEffectivelyZero(std::cos(radians)))
        return std::nullopt;
    return std::tan(radians);
}

// A speed that is really there: positive and more than what rounding leaves
// of a cancellation of speeds the size of `scale`.
inline bool IsForward(double speed, double scale)
{
    return speed > 0.0 && !IsNegligibleAgainst(speed, scale);
}

// What the airspeed has left along a track once its part across the track
// cancels a cross wind: √(V² − across²), or nothing when the cross wind is as
// strong as the airspeed or stronger. Judged on the squares against V², so
// an airspeed and a wind typed as the same number, square across the track,
// meet the bound in any unit instead of leaving a rounding hair of speed.
inline std::optional<double> AirspeedAlongTrack(double airspeed, double across)
{
    double squared = airspeed * airspeed - across * across;
    if (!(squared > 0.0) || IsNegligibleAgainst(squared, airspeed * airspeed))
        return std::nullopt;
    return std::sqrt(squared);
}

inline std::optional<double> FiniteOrNothing(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

}
