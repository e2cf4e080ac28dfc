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

inline std::optional<double> FiniteOrNothing(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

}
