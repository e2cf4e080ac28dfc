#include "ui/IntegerText.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace {

struct IntegerCase {
    char const* text;
    ui::IntegerBase base;
    ui::IntegerRange range;
    std::optional<long long> value;
};

class IntegerText : public ::testing::TestWithParam<IntegerCase> { };

TEST_P(IntegerText, ReadsOnlyWhatIsWholeAndInRange)
{
    EXPECT_EQ(ui::parseInteger(GetParam().text, GetParam().base, GetParam().range), GetParam().value)
        << GetParam().text;
}

constexpr auto decimal = ui::IntegerBase::Decimal;
constexpr auto hex = ui::IntegerBase::DecimalOrHex;
constexpr ui::IntegerRange everything { LLONG_MIN, LLONG_MAX };

INSTANTIATE_TEST_SUITE_P(Integers, IntegerText,
    ::testing::Values(IntegerCase { "0", decimal, ui::intRange, 0 },
        IntegerCase { "-0", decimal, { 0, 5 }, 0 },
        IntegerCase { "+17", decimal, ui::intRange, 17 },
        IntegerCase { "-2147483648", decimal, ui::intRange, INT_MIN },
        IntegerCase { "2147483648", decimal, ui::intRange, std::nullopt },
        IntegerCase { "0x8012", hex, ui::intRange, 0x8012 },
        IntegerCase { "-0XfF", hex, ui::intRange, -255 },
        IntegerCase { "0x8012", decimal, ui::intRange, std::nullopt },
        IntegerCase { "0x", hex, ui::intRange, std::nullopt },
        IntegerCase { "6", decimal, { 1, 5 }, std::nullopt },
        // The ends of what the reader holds, and one past them.
        IntegerCase { "-9223372036854775808", decimal, everything, LLONG_MIN },
        IntegerCase { "9223372036854775807", decimal, everything, LLONG_MAX },
        IntegerCase { "-9223372036854775809", decimal, everything, std::nullopt },
        IntegerCase { "9223372036854775808", decimal, everything, std::nullopt },
        IntegerCase { "18446744073709551616", decimal, everything, std::nullopt },
        // Nothing but the number: no second sign, blank or other tail.
        IntegerCase { "", decimal, ui::intRange, std::nullopt },
        IntegerCase { "-", decimal, ui::intRange, std::nullopt },
        IntegerCase { "--5", decimal, ui::intRange, std::nullopt },
        IntegerCase { "0x-5", hex, ui::intRange, std::nullopt },
        IntegerCase { " 5", decimal, ui::intRange, std::nullopt },
        IntegerCase { "5 ", decimal, ui::intRange, std::nullopt },
        IntegerCase { "1.5", decimal, ui::intRange, std::nullopt }));

// Written as the dumps and scripts write identifiers, and read back.
TEST(HexText, WritesFourDigitsAtLeastThatReadBack)
{
    struct Written {
        unsigned value;
        char const* text;
    };
    for (Written const written : { Written { 0x8012, "0x8012" }, Written { 0x41, "0x0041" }, Written { 0, "0x0000" },
             Written { 0xe140, "0xe140" }, Written { 0x12345, "0x12345" } }) {
        EXPECT_EQ(ui::hexText(written.value), written.text);
        EXPECT_EQ(ui::parseInteger(ui::hexText(written.value), hex), written.value) << written.text;
    }
}

}
