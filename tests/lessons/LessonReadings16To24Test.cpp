// The worked examples of lessons 16 to 24 read on the rule: in the position a
// lesson sets for its reading, the value on the result scale, at the hairline
// or opposite the mark the result is read against, is the result the step text
// states, to the last digit the text gives. Where one pixel of the scale spans
// more than that digit (432 km/h: a pixel of scale 1 there is 2.5 km/h), the
// reading is held to that pixel, since whole-pixel offsets can come no closer.

#include "LessonTable.h"
#include "RuleReading.h"
#include "ScaleModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

namespace tarvel {
namespace {

using namespace test;

// Where a reading is taken: under the hairline, opposite a value of another
// scale, or opposite an index.
struct ReadAt {
    enum class Kind { Hairline,
        Value,
        Index } kind;
    ScaleId from = ScaleId::Scale1;
    double value = 0;
    char const* index = nullptr;
};

constexpr ReadAt atHairline() { return { ReadAt::Kind::Hairline }; }
constexpr ReadAt opposite(ScaleId from, double value) { return { ReadAt::Kind::Value, from, value, nullptr }; }
constexpr ReadAt oppositeIndex(char const* index) { return { ReadAt::Kind::Index, ScaleId::Scale1, 0, index }; }

struct Reading {
    char const* example;
    int32_t lesson;
    std::size_t step; // the step whose position is read; 0 for the final position
    ScaleId scale;    // the scale the result is read on
    ReadAt at;
    double stated;    // the result as the step text gives it
    double halfDigit; // half a unit of the last digit given
    char const* text; // the words of the reading step that state it
};

// Each lesson's text names the result; the reading is taken where that step
// leaves the rule (or where the lesson ends, for its last example).
Reading const kReadings[] = {
    { "420 km/h for 9 minutes", 16, 5, ScaleId::Scale1, atHairline(), 63, 0.5, "это 63" },
    { "420 km/h for 9 minutes, opposite the minutes", 16, 5, ScaleId::Scale1, opposite(ScaleId::Scale2, 9), 63, 0.5, "это 63" },
    { "420 km/h for 540 seconds", 16, 9, ScaleId::Scale1, atHairline(), 63, 0.5, "63 км" },
    { "420 km/h for 540 seconds, where the lesson ends", 16, 0, ScaleId::Scale1, opposite(ScaleId::Scale2, 5.4), 63, 0.5, "63 км" },
    { "187 km at 510 km/h in minutes", 17, 5, ScaleId::Scale2, atHairline(), 22, 0.5, "это 22" },
    { "187 km at 510 km/h in seconds", 17, 9, ScaleId::Scale2, atHairline(), 13.2, 0.05, "13.2" },
    { "187 km at 510 km/h in seconds, where the lesson ends", 17, 0, ScaleId::Scale2, opposite(ScaleId::Scale1, 187), 13.2, 0.05, "1320 секунд" },
    { "72 km in 10 minutes", 18, 5, ScaleId::Scale1, atHairline(), 432, 0.5, "это 432" },
    { "72 km in 600 seconds", 18, 8, ScaleId::Scale1, atHairline(), 432, 0.5, "432 км/ч" },
    { "72 km in 600 seconds, opposite the circular index", 18, 0, ScaleId::Scale1, oppositeIndex("seconds"), 432, 0.5, "432 км/ч" },
    { "12 m/s in km/h", 19, 3, ScaleId::Scale1, atHairline(), 43.2, 0.05, "это 43.2" },
    { "43 km/h back in m/s", 19, 0, ScaleId::Scale1, atHairline(), 12, 0.5, "12 м/с" },
    { "43 km/h back in m/s, opposite index 10", 19, 0, ScaleId::Scale1, opposite(ScaleId::Scale2, 10), 12, 0.5, "12 м/с" },
    { "200 statute miles", 20, 5, ScaleId::Scale15, atHairline(), 320, 5, "это 320" },
    { "200 statute miles, opposite 200", 20, 5, ScaleId::Scale15, opposite(ScaleId::Scale14, 200), 320, 5, "это 320" },
    { "200 nautical miles", 20, 8, ScaleId::Scale15, atHairline(), 370, 5, "это 370" },
    { "200 nautical miles, where the lesson ends", 20, 0, ScaleId::Scale15, opposite(ScaleId::Scale14, 200), 370, 5, "370" },
    { "4000 ft", 21, 5, ScaleId::Scale15, atHairline(), 1220, 5, "это 1220" },
    { "4000 ft, where the lesson ends", 21, 0, ScaleId::Scale15, opposite(ScaleId::Scale14, 4000), 1220, 5, "1220" },
    { "true airspeed for 305 km/h at 3000 m and -10°", 23, 5, ScaleId::Scale14, atHairline(), 350, 5, "это 350" },
    { "true airspeed, where the lesson ends", 23, 0, ScaleId::Scale14, opposite(ScaleId::Scale15, 305), 350, 5, "350" },
    { "largest drift for 360 km/h and wind 60 km/h", 24, 0, ScaleId::Scale3, atHairline(), 9.6, 0.05, "это 9.6" },
};

// How far a reading may stand from the stated result: half its last digit, or
// the span of one pixel of the scale at the result when that is wider.
double toleranceOf(Reading const& reading)
{
    std::optional<double> column = findScaleColumn(reading.scale, reading.stated);
    if (!column)
        return reading.halfDigit;
    std::optional<double> below = test::valueAtColumn(reading.scale, *column - 0.5);
    std::optional<double> above = test::valueAtColumn(reading.scale, *column + 0.5);
    if (!below || !above)
        return reading.halfDigit;
    return std::max(reading.halfDigit, std::fabs(*above - *below));
}

std::optional<double> readValue(Reading const& reading, RulerState const& rule)
{
    switch (reading.at.kind) {
    case ReadAt::Kind::Hairline:
        return valueAtHairline(reading.scale, rule);
    case ReadAt::Kind::Value:
        return valueOpposite(reading.scale, reading.at.from, reading.at.value, rule);
    case ReadAt::Kind::Index:
        return valueOppositeIndex(reading.scale, reading.at.index, rule);
    }
    return std::nullopt;
}

TEST(LessonReadings16To24, EachWorkedExampleReadsTheResultItsTextStates)
{
    for (Reading const& reading : kReadings) {
        SCOPED_TRACE(testing::Message() << "lesson " << reading.lesson << ": " << reading.example);
        auto steps = authoredLesson(reading.lesson);
        ASSERT_FALSE(steps.empty());
        std::size_t step = reading.step == 0 ? steps.size() : reading.step;
        ASSERT_LE(step, steps.size());
        RulerState rule = reading.step == 0 ? finalPosition(reading.lesson) : positionAtStep(reading.lesson, step);

        // The step where the result is read says it in words.
        std::size_t readingStep = reading.step == 0 ? steps.size() : reading.step;
        bool stated = false;
        for (std::size_t i = readingStep; i >= 1 && !stated; --i)
            stated = std::string_view(steps[i - 1].step.stepText).find(reading.text) != std::string_view::npos;
        EXPECT_TRUE(stated) << "no step up to " << readingStep << " states \"" << reading.text << "\"";

        EXPECT_EQ(rule.side, scaleLayout(reading.scale).side);
        std::optional<double> value = readValue(reading, rule);
        ASSERT_TRUE(value.has_value()) << "the reading falls off the scale";
        EXPECT_NEAR(*value, reading.stated, toleranceOf(reading));
    }
}

// Lesson 23 sets the airspeed correction of side 2 once: every indicated speed
// of scale 15 then has its true airspeed above it, in the ratio of 350 to 305.
TEST(LessonReadings16To24, TheAirspeedSettingScalesEveryIndicatedSpeedAlike)
{
    RulerState rule = finalPosition(23);
    for (double indicated : { 200.0, 305.0, 450.0 }) {
        std::optional<double> trueSpeed = valueOpposite(ScaleId::Scale14, ScaleId::Scale15, indicated, rule);
        ASSERT_TRUE(trueSpeed.has_value());
        EXPECT_NEAR(*trueSpeed / indicated, 350.0 / 305.0, 0.01) << indicated << " km/h";
    }
}

}
}
