// The worked examples of lessons 2 to 14: the rule, where each lesson leaves
// it, reads the result its last step states.

#include "RuleReading.h"

#include <gtest/gtest.h>

#include <optional>

namespace tarvel {
namespace {

using namespace test;

// Puts the rule where a lesson's last step, or a chosen step, leaves it and compares readings with
// the worked result, each within its own tolerance. Most tests check the setting as well as the
// result, so a wrong position is told apart from a wrong reading. Readings are taken under the
// hairline, opposite a value of another scale or opposite an index, and decimal places are left to
// the user, as on any slide rule.
TEST(Readings, ProductOfTwentyThreeAndTwelveStandsOverTwelve)
{
    RulerState rule = finalPosition(2);
    expectReads(valueOpposite(ScaleId::Scale1, ScaleId::Scale2, 10, rule), 23, 0.1);
    // With 23 over the 10, the 12 stands under 23 · 12 / 10 = 27.6, which is read as 276.
    expectReads(valueOpposite(ScaleId::Scale1, ScaleId::Scale2, 12, rule), 27.6, 0.1);
}

TEST(Readings, QuotientOfFourHundredTwentyByFifteenStandsOverTheIndex)
{
    RulerState rule = finalPosition(3);
    expectReads(valueOpposite(ScaleId::Scale1, ScaleId::Scale2, 15, rule), 42, 0.1);
    // 42 over 15 puts 42 · 10 / 15 = 28 over the 10.
    expectReads(valueOpposite(ScaleId::Scale1, ScaleId::Scale2, 10, rule), 28, 1);
}

TEST(Readings, SineAndTangentOfFortyDegreesUnderTheHairline)
{
    RulerState sine = finalPosition(4);
    expectReads(valueOppositeIndex(ScaleId::Scale5, "tangent", sine), 100, 1);
    expectReads(valueAtHairline(ScaleId::Scale3, sine), 40, 0.5);
    // 100 · sin 40° is about 64.3; the tangent below gives about 83.9.
    expectReads(valueAtHairline(ScaleId::Scale5, sine), 64, 1);

    RulerState tangent = finalPosition(6);
    expectReads(valueOppositeIndex(ScaleId::Scale5, "tangent", tangent), 100, 1);
    expectReads(valueAtHairline(ScaleId::Scale4, tangent), 40, 0.5);
    expectReads(valueAtHairline(ScaleId::Scale5, tangent), 84, 1);
}

TEST(Readings, ProductsOfTwoHundredFiftyBySineAndTangentOfFortyTwo)
{
    RulerState sine = finalPosition(8);
    expectReads(valueOppositeIndex(ScaleId::Scale5, "tangent", sine), 250, 1);
    expectReads(valueAtHairline(ScaleId::Scale3, sine), 42, 0.5);
    // 250 · sin 42° is about 167.3, and 250 · tan 42° about 225.1.
    expectReads(valueAtHairline(ScaleId::Scale5, sine), 167, 1);

    RulerState tangent = finalPosition(10);
    expectReads(valueOppositeIndex(ScaleId::Scale5, "tangent", tangent), 250, 1);
    expectReads(valueAtHairline(ScaleId::Scale4, tangent), 42, 0.5);
    expectReads(valueAtHairline(ScaleId::Scale5, tangent), 225, 1);
}

TEST(Readings, QuotientsBySineOfFiftyAndTangentOfForty)
{
    RulerState sine = finalPosition(12);
    expectReads(valueOpposite(ScaleId::Scale5, ScaleId::Scale3, 50, sine), 250, 1);
    // Division sets the dividend against the angle and reads at the index: 250 / sin 50° is about
    // 326.4, and 160 / tan 40° about 190.7.
    expectReads(valueOppositeIndex(ScaleId::Scale5, "tangent", sine), 326, 1);

    RulerState tangent = finalPosition(14);
    expectReads(valueOpposite(ScaleId::Scale5, ScaleId::Scale4, 40, tangent), 160, 1);
    expectReads(valueOppositeIndex(ScaleId::Scale5, "tangent", tangent), 191, 1);
    expectReads(valueAtHairline(ScaleId::Scale5, tangent), 191, 1);
}

TEST(Readings, TheHairlineOfTheDividendStepsStandsOnTheDividend)
{
    // Step numbers count from 1; these are the second steps, before the quotient is read.
    expectReads(valueAtHairline(ScaleId::Scale1, positionAtStep(3, 2)), 42, 0.2);
    expectReads(valueAtHairline(ScaleId::Scale5, positionAtStep(12, 2)), 250, 1);
    expectReads(valueAtHairline(ScaleId::Scale5, positionAtStep(14, 2)), 160, 1);
}

}
}
