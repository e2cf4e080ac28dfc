// What the calculator makes of text pasted from the clipboard.

#include "PastedNumber.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Kestrom {
namespace {

struct Pasted {
    char const* text;
    std::optional<PastedNumber> number;
};

void PrintTo(Pasted const& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class PastedText : public ::testing::TestWithParam<Pasted> { };

TEST_P(PastedText, ReadsAsTheNumberOrAsNone)
{
    EXPECT_EQ(ParsePastedNumber(GetParam().text), GetParam().number);
}

PastedNumber Plus(char const* keys) { return { keys, false }; }
PastedNumber Minus(char const* keys) { return { keys, true }; }

INSTANTIATE_TEST_SUITE_P(Numbers, PastedText,
    ::testing::Values(Pasted { "398", Plus("398") }, Pasted { "398.0", Plus("398.0") },
        Pasted { "398,5", Plus("398.5") }, Pasted { "  12.5 \n", Plus("12.5") }, Pasted { "\t7\r\n", Plus("7") },
        Pasted { "-7", Minus("7") }, Pasted { "+7", Plus("7") }, Pasted { "\u22127,5", Minus("7.5") },
        Pasted { ".5", Plus(".5") }, Pasted { "5.", Plus("5.") }, Pasted { "007", Plus("007") },
        // With the units the calculator copies, and others.
        Pasted { "398.0 км/ч", Plus("398.0") }, Pasted { "045.0°", Plus("045.0") }, Pasted { "-007.0°", Minus("007.0") },
        Pasted { "2179.8 м", Plus("2179.8") }, Pasted { "12 kt", Plus("12") }, Pasted { "12\u00a0м/с", Plus("12") },
        Pasted { "12 морских миль ", Plus("12") }));

INSTANTIATE_TEST_SUITE_P(NotNumbers, PastedText,
    ::testing::Values(Pasted { "", std::nullopt }, Pasted { "   ", std::nullopt }, Pasted { "abc", std::nullopt },
        Pasted { "км/ч 398", std::nullopt }, Pasted { ".", std::nullopt }, Pasted { "-", std::nullopt },
        Pasted { "- 5", std::nullopt }, Pasted { "--5", std::nullopt }, Pasted { "5-", std::nullopt },
        Pasted { "1.2.3", std::nullopt }, Pasted { "1,2.3", std::nullopt }, Pasted { "1 234", std::nullopt },
        Pasted { "12 34 км", std::nullopt }, Pasted { "1e5", std::nullopt }, Pasted { "1/2", std::nullopt },
        Pasted { "12 км/ч2", std::nullopt }, Pasted { "12;", std::nullopt }, Pasted { "00:02:43", std::nullopt }));

}
}
