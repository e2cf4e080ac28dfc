#include "SignRule.h"

#include <cmath>

namespace Kestrom {

namespace {

constexpr double fullTurn = 360.0;
constexpr double halfTurn = 180.0;

}

double FoldDirection(double degrees)
{
    if (degrees > fullTurn) {
        // Repeated subtraction stops at the first value not above 360, so
        // an exact multiple of a turn ends on 360 rather than on 0.
        double remainder = std::fmod(degrees, fullTurn);
        degrees = remainder == 0.0 ? fullTurn : remainder;
    }
    if (degrees < 0.0) {
        // Repeated addition stops at the first value not below 0, so an
        // exact multiple ends on 0. fmod gives -0 there; adding +0 makes it
        // a plain zero.
        double remainder = std::fmod(degrees, fullTurn);
        degrees = remainder == 0.0 ? 0.0 : remainder + fullTurn;
    }
    return degrees;
}

double FoldSigned(double degrees)
{
    if (degrees > halfTurn) {
        double remainder = std::fmod(degrees, fullTurn);
        degrees = remainder > halfTurn ? remainder - fullTurn : remainder;
    }
    if (degrees < -halfTurn) {
        double remainder = std::fmod(degrees, fullTurn);
        degrees = remainder < -halfTurn ? remainder + fullTurn : remainder + 0.0;
    }
    return degrees;
}

double ApplySignRule(SignRule rule, double value)
{
    switch (rule) {
    case SignRule::Direction:
        return FoldDirection(value);
    case SignRule::Signed:
        return FoldSigned(value);
    case SignRule::Magnitude:
        return value < 0.0 ? -value : value;
    case SignRule::None:
        return value;
    }
    return value;
}

}
