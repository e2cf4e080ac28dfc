#pragma once

#include <cstdint>

namespace Kestrom {

// How a slot brings a stored number into its range before converting units.
enum class SignRule : std::uint8_t {
    Direction, // folded by whole turns into [0, 360]; both ends occur
    Signed,    // folded by whole turns into [-180, 180]; both ends occur
    Magnitude, // a negative value is negated
    None,      // stored as given
};

// Folds by whole turns as if 360 were subtracted while the value is above
// 360 and added while it is below 0: 360 stays 360, 720 becomes 360, -360
// becomes 0. The remainder is taken in one exact step, so a huge value costs
// no more than a small one and gives the same result.
double FoldDirection(double degrees);

// The same with the bounds 180 and -180: 190 becomes -170, 180 and -180
// stay as they are.
double FoldSigned(double degrees);

double ApplySignRule(SignRule, double value);

}
