// The worked examples of lessons 25 to 36: at the step that states a result,
// and where each lesson leaves the rule, the rule reads what the text says.

#include "RuleReading.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace tarvel {
namespace {

using namespace test;

// The text of a step, so that a test can make sure it checks the number the
// step really names.
std::string_view textOf(int32_t lessonId, std::size_t stepNumber)
{
    return authoredLesson(lessonId)[stepNumber - 1].step.stepText;
}

void expectSays(int32_t lessonId, std::size_t stepNumber, std::string_view words)
{
    EXPECT_NE(textOf(lessonId, stepNumber).find(words), std::string_view::npos)
        << "lesson " << lessonId << ", step " << stepNumber << " does not say \"" << words << "\"";
}

TEST(Readings, WindTriangleGivesDriftSevenAndGroundSpeedFiveHundredTwelve)
{
    // The sine rule: 45° of scale 3 stands against 460 km/h on scale 5.
    RulerState set = positionAtStep(25, 5);
    expectReads(valueOpposite(ScaleId::Scale5, ScaleId::Scale3, 45, set), 460, 1);

    RulerState drift = positionAtStep(25, 7);
    expectReads(valueAtHairline(ScaleId::Scale5, drift), 80, 1);
    expectReads(valueAtHairline(ScaleId::Scale3, drift), 7, 1);
    expectSays(25, 7, "это 7 градусов");

    RulerState end = finalPosition(25);
    EXPECT_EQ(end, positionAtStep(25, 11));
    expectReads(valueAtHairline(ScaleId::Scale3, end), 52, 1);
    expectReads(valueAtHairline(ScaleId::Scale5, end), 512, 1);
    expectSays(25, 11, "512 км/ч");
    expectSays(25, 13, "угол сноса +7 градусов, путевая скорость 512 км/ч");
}

TEST(Readings, WindFromGroundSpeedAndDriftIsSixtyEightFromTwoHundredNinetyOne)
{
    // The side component 450 · sin 7° under the hairline.
    RulerState side = positionAtStep(26, 5);
    expectReads(valueOppositeIndex(ScaleId::Scale5, "tangent", side), 450, 1);
    expectReads(valueAtHairline(ScaleId::Scale3, side), 7, 1);
    expectReads(valueAtHairline(ScaleId::Scale5, side), 55, 1);

    // Its ratio to the 40 km/h along the track is the tangent of 90° less the wind angle.
    RulerState angle = positionAtStep(26, 7);
    expectReads(valueOppositeIndex(ScaleId::Scale5, "tangent", angle), 55, 1);
    std::optional<double> complement = valueAtHairline(ScaleId::Scale4, angle);
    expectReads(complement, 36, 1);
    ASSERT_TRUE(complement.has_value());
    double windAngle = 90 - *complement;
    expectReads(windAngle, 54, 1);
    // The wind blows toward the track of 57° plus the wind angle and comes from the opposite side.
    expectReads(57 + windAngle + 180, 291, 1);
    expectSays(26, 10, "291");

    RulerState end = finalPosition(26);
    expectReads(valueOpposite(ScaleId::Scale5, ScaleId::Scale3, 54, end), 55, 1);
    expectReads(valueAtHairline(ScaleId::Scale3, end), 90, 1);
    expectReads(valueAtHairline(ScaleId::Scale5, end), 68, 1);
    expectReads(valueOppositeIndex(ScaleId::Scale5, "tangent", end), 68, 1);
    expectSays(26, 9, "68 км/ч");
}

TEST(Readings, EquivalentWindOfFortyAtEightyDegreesIsSeven)
{
    RulerState end = finalPosition(27);
    expectReads(valueOppositeIndex(ScaleId::Scale5, "tangent", end), 400, 1);
    expectReads(valueAtHairline(ScaleId::Scale3, end), 10, 0.5);
    std::optional<double> reading = valueAtHairline(ScaleId::Scale5, end);
    expectReads(reading, 69, 1);
    ASSERT_TRUE(reading.has_value());
    expectReads(*reading / 10, 7, 1);
    expectSays(27, 6, "+7 км/ч");
}

// Lessons 28 to 30 set a proportion on scales 1 and 2 and read it opposite a
// mark of scale 2: the triangular index, which stands at 60.
struct ProportionCase {
    int32_t lessonId;
    double onScale1; // set against the slide
    double onScale2;
    double readAt; // on scale 2, under the hairline at the end
    double stated;
    char const* text;
};

void PrintTo(ProportionCase const& c, std::ostream* out)
{
    *out << "lesson " << c.lessonId;
}

class ProportionReadings : public testing::TestWithParam<ProportionCase> { };

TEST_P(ProportionReadings, ReadTheStatedAngleOverTheHairline)
{
    ProportionCase const& c = GetParam();
    RulerState end = finalPosition(c.lessonId);
    expectReads(valueOpposite(ScaleId::Scale1, ScaleId::Scale2, c.onScale2, end), c.onScale1, 0.1);
    expectReads(valueAtHairline(ScaleId::Scale2, end), c.readAt, 0.5);
    expectReads(valueAtHairline(ScaleId::Scale1, end), c.stated, 0.1);
    expectSays(c.lessonId, authoredLesson(c.lessonId).size(), c.text);
}

INSTANTIATE_TEST_SUITE_P(Readings, ProportionReadings,
    testing::Values(ProportionCase { 28, 4, 40, 60, 6, "около +6 градусов" }, // 60 · 4 / 40
        ProportionCase { 29, 4, 80, 60, 3, "около 3 градусов" },              // 60 · 4 / 80
        ProportionCase { 30, 6, 80, 40, 3, "около 3 градусов" }),             // 6 · 40 / 80
    [](testing::TestParamInfo<ProportionCase> const& info) { return "Lesson" + std::to_string(info.param.lessonId); });

TEST(Readings, TriangularIndexStandsOnSixty)
{
    RulerState rule = finalPosition(28);
    expectReads(valueOppositeIndex(ScaleId::Scale2, "minutes", rule), 60, 0.1);
}

TEST(Readings, MeridianConvergenceAtFiftyFourDegreesIsFour)
{
    RulerState end = finalPosition(31);
    expectReads(valueOppositeIndex(ScaleId::Scale5, "tangent", end), 50, 0.5);
    expectReads(valueAtHairline(ScaleId::Scale3, end), 54, 1);
    std::optional<double> reading = valueAtHairline(ScaleId::Scale5, end);
    expectReads(reading, 40.4, 0.1);
    ASSERT_TRUE(reading.has_value());
    expectReads(*reading / 10, 4, 1);
    expectSays(31, 7, "+4 градуса");
}

TEST(Readings, AdditionalCorrectionTwoAndCourseCorrectionSix)
{
    RulerState additional = positionAtStep(32, 5);
    expectReads(valueOpposite(ScaleId::Scale1, ScaleId::Scale2, 80, additional), 4, 0.1);
    expectReads(valueAtHairline(ScaleId::Scale2, additional), 40, 0.5);
    expectReads(valueAtHairline(ScaleId::Scale1, additional), 2, 0.1);
    expectSays(32, 5, "это 2");

    // The same setting gives the course correction over the whole distance.
    RulerState end = finalPosition(32);
    EXPECT_EQ(end.slideOffset, additional.slideOffset);
    expectReads(valueAtHairline(ScaleId::Scale2, end), 120, 1);
    expectReads(valueAtHairline(ScaleId::Scale1, end), 6, 0.1);
    expectSays(32, 8, "это 6");
}

TEST(Readings, RadarsHundredKilometresApartAtSixtyDegrees)
{
    RulerState abeam = positionAtStep(33, 6);
    expectReads(valueOppositeIndex(ScaleId::Scale5, "tangent", abeam), 100, 1);
    expectReads(valueAtHairline(ScaleId::Scale3, abeam), 60, 1);
    expectReads(valueAtHairline(ScaleId::Scale5, abeam), 86, 1);
    expectSays(33, 6, "86 км");

    RulerState along = finalPosition(33);
    expectReads(valueAtHairline(ScaleId::Scale3, along), 30, 1);
    expectReads(valueAtHairline(ScaleId::Scale5, along), 50, 1);
    expectSays(33, 10, "по ЛЗП 50 км, расстояние по траверзу 86 км");
}

TEST(Readings, HorizontalRangeFromSlantTwentyAndHeightNineIsEighteen)
{
    // Squares on scale 5 over the values of scale 6.
    RulerState slant = positionAtStep(34, 2);
    expectReads(valueAtHairline(ScaleId::Scale6, slant), 20, 0.1);
    expectReads(valueAtHairline(ScaleId::Scale5, slant), 400, 5);
    RulerState height = positionAtStep(34, 3);
    expectReads(valueAtHairline(ScaleId::Scale6, height), 9, 0.1);
    expectReads(valueAtHairline(ScaleId::Scale5, height), 81, 1);

    RulerState end = finalPosition(34);
    expectReads(valueAtHairline(ScaleId::Scale5, end), 319, 1);
    std::optional<double> range = valueAtHairline(ScaleId::Scale6, end);
    expectReads(range, 17.9, 0.1);
    ASSERT_TRUE(range.has_value());
    expectReads(*range, 18, 1);
    expectSays(34, 7, "около 18 км");
}

TEST(Readings, TurnRadiusAtFifteenDegreesAndThreeHundredIsTwoPointSixFour)
{
    // 83.3 m/s squared, divided by tan 15°.
    RulerState square = positionAtStep(35, 2);
    expectReads(valueAtHairline(ScaleId::Scale6, square), 8.33, 0.05);
    expectReads(valueAtHairline(ScaleId::Scale5, square), 69.4, 0.5);
    RulerState tangent = positionAtStep(35, 4);
    expectReads(valueAtHairline(ScaleId::Scale4, tangent), 15, 0.5);
    expectReads(valueOppositeIndex(ScaleId::Scale5, "tangent", tangent), 259, 2);

    // Then by g on scales 1 and 2: the radius in hundreds of metres over the index 10.
    RulerState end = finalPosition(35);
    expectReads(valueOpposite(ScaleId::Scale1, ScaleId::Scale2, 9.81, end), 25.9, 0.1);
    std::optional<double> radius = valueOpposite(ScaleId::Scale1, ScaleId::Scale2, 10, end);
    expectReads(radius, 26.4, 0.1);
    expectReads(valueAtHairline(ScaleId::Scale1, end), 26.4, 0.1);
    ASSERT_TRUE(radius.has_value());
    expectReads(*radius / 10, 2.64, 0.01);
    expectSays(35, 5, "2.64 км");
}

TEST(Readings, TurnOfFiftyDegreesTakesTwentySecondsOfAFullTurnOfHundredFifty)
{
    // Distance over time with the circular index on 300 km/h: the circumference
    // of 12.6 km takes 150 s.
    RulerState full = positionAtStep(36, 4);
    expectReads(valueOppositeIndex(ScaleId::Scale1, "seconds", full), 300, 1);
    expectReads(valueAtHairline(ScaleId::Scale1, full), 12.6, 0.1);
    std::optional<double> seconds = valueAtHairline(ScaleId::Scale2, full);
    expectReads(seconds, 1.5, 0.1);
    ASSERT_TRUE(seconds.has_value());
    expectReads(*seconds * 100, 150, 10);

    // 150 s under 360° of scale 1а; 50° then stands over its share of the turn.
    RulerState end = finalPosition(36);
    expectReads(valueOpposite(ScaleId::Scale2, ScaleId::Scale1a, 360, end), 150, 1);
    expectReads(valueAtHairline(ScaleId::Scale1a, end), 50, 1);
    std::optional<double> part = valueAtHairline(ScaleId::Scale2, end);
    expectReads(part, 20.8, 0.1);
    ASSERT_TRUE(part.has_value());
    expectReads(*part, 20, 1);
    expectSays(36, 7, "около 20 секунд");
}

}
}
