#include <sheets/FormatValue.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

namespace Kestrom {
namespace {

struct TextCase {
    double value;
    char const* text;
};

class FormatValueText : public testing::TestWithParam<TextCase> { };

TEST_P(FormatValueText, MatchesTheRowText)
{
    EXPECT_EQ(FormatValue(GetParam().value), GetParam().text) << "value " << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(Rounding, FormatValueText,
    testing::Values(
        TextCase { 5, "005.0" },
        TextCase { 45.24, "045.2" },
        TextCase { 45.245, "045.3" },
        TextCase { 9.95, "010.0" },
        TextCase { 99.95, "100.0" },
        TextCase { 359.96, "360.0" },
        TextCase { 1234.5, "1234.5" },
        TextCase { -3.04, "-003.0" },
        TextCase { 0, "000.0" },
        TextCase { 0.04, "000.0" },
        // The tenths go up once ten times the fraction reaches 0.444445.
        TextCase { 1.0444, "001.0" },
        TextCase { 1.0445, "001.1" },
        TextCase { -0.0, "000.0" },
        TextCase { -170, "-170.0" }));

// A value that rounds to zero has no sign to show.
INSTANTIATE_TEST_SUITE_P(ZeroHasNoSign, FormatValueText,
    testing::Values(TextCase { -0.04, "000.0" }, TextCase { -0.0444, "000.0" }, TextCase { -0.0445, "-000.1" }, TextCase { -1e-300, "000.0" }));

struct WholeCase {
    double value;
    char const* text;
};

class FormatWholeText : public testing::TestWithParam<WholeCase> { };

// The whole number of what the row would show with its tenths.
TEST_P(FormatWholeText, RoundsTheShownValue)
{
    EXPECT_EQ(FormatWhole(GetParam().value), GetParam().text) << "value " << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(Whole, FormatWholeText,
    testing::Values(WholeCase { 12345.6, "12346" }, WholeCase { 12345.4, "12345" }, WholeCase { 12345.45, "12346" },
        WholeCase { -12345.6, "-12346" }, WholeCase { -0.4, "0" }, WholeCase { 0, "0" }, WholeCase { 1e20, "100000000000000000000" },
        WholeCase { std::numeric_limits<double>::infinity(), "---.-" }));

TEST(FormatFullTurnAsZero, AWholeTurnIsNoTurn)
{
    EXPECT_EQ(FormatFullTurnAsZero(360), "000.0");
    EXPECT_EQ(FormatFullTurnAsZero(359.96), "000.0");
    EXPECT_EQ(FormatFullTurnAsZero(359.94), "359.9");
    EXPECT_EQ(FormatFullTurnAsZero(0), "000.0");
    EXPECT_EQ(FormatFullTurnAsZero(90), "090.0");
}

// Values whose ten-fold no longer fits a 32-bit integer take the same rule.
INSTANTIATE_TEST_SUITE_P(BeyondThirtyTwoBits, FormatValueText,
    testing::Values(
        TextCase { 214748364.7, "214748364.7" },
        TextCase { 214748364.75, "214748364.8" },
        TextCase { 214748365.0, "214748365.0" },
        TextCase { -3000000000.25, "-3000000000.3" },
        TextCase { 1e15, "1000000000000000.0" },
        TextCase { 1e20, "100000000000000000000.0" }));

TEST(FormatValue, LargestDoublesGetTheirFullDigits)
{
    std::string text = FormatValue(DBL_MAX);
    EXPECT_EQ(text.size(), 309u + 2u);
    EXPECT_EQ(text.substr(0, 6), "179769");
    EXPECT_EQ(text.substr(text.size() - 2), ".0");

    std::string negative = FormatValue(-DBL_MAX);
    EXPECT_EQ(negative, "-" + text);
}

TEST(FormatValue, NotFiniteGetsFixedText)
{
    EXPECT_EQ(FormatValue(std::numeric_limits<double>::infinity()), "---.-");
    EXPECT_EQ(FormatValue(-std::numeric_limits<double>::infinity()), "---.-");
    EXPECT_EQ(FormatValue(std::numeric_limits<double>::quiet_NaN()), "---.-");
}

}
}
