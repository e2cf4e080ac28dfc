#include "store/RegistryText.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using store::formatRegistryText;
using store::parseRegistryText;

std::string const sample = "Windows Registry Editor Version 5.00\n\n"
                           "[HKEY_CURRENT_USER\\Software\\Kestrom Ulor]\n"
                           "\"ConfigFly\"=hex(4):02\n"
                           "\"Wide\"=dword:0000beef\n"
                           "\"Wrapped\"=hex:01,02,\\\n  03,04\n"
                           "@=\"text \\\"quoted\\\"\"\n"
                           "\n"
                           "[HKEY_CURRENT_USER\\Software\\Other\\Deeper]\n"
                           "\"Q\"=hex(b):01,02,03,04,05,06,07,08\n";

TEST(RegistryTextTest, WritingWhatWasReadReadsBackTheSame)
{
    auto const document = parseRegistryText(sample);
    ASSERT_TRUE(document);
    ASSERT_EQ(document->keys.size(), 2u);
    EXPECT_EQ(document->keys[0].values.size(), 4u);
    auto const again = parseRegistryText(formatRegistryText(*document));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->keys.size(), document->keys.size());
    for (std::size_t i = 0; i < document->keys.size(); ++i) {
        EXPECT_EQ(again->keys[i].path, document->keys[i].path);
        EXPECT_EQ(again->keys[i].values, document->keys[i].values);
    }
}

// Any damage to a good file, byte flips, cuts and inserted bytes, reads
// without fault (the sanitizer build watches for the rest), and whatever it
// reads as writes out as a file that reads back the same.
TEST(RegistryTextTest, DamagedTextNeverFaultsAndWhatReadsWritesBackStably)
{
    std::mt19937 random(17);
    for (int round = 0; round < 5000; ++round) {
        std::string text = sample;
        int const damages = 1 + int(random() % 4);
        for (int d = 0; d < damages; ++d) {
            std::size_t const at = random() % text.size();
            switch (random() % 3) {
            case 0:
                text[at] = char(random());
                break;
            case 1:
                text.resize(at + 1);
                break;
            default:
                text.insert(at, 1, "\\\"\n,:[]()@=-;\r\0x"[random() % 17]);
                break;
            }
        }
        auto const document = parseRegistryText(text);
        if (!document)
            continue;
        auto const written = formatRegistryText(*document);
        auto const again = parseRegistryText(written);
        ASSERT_TRUE(again) << text;
        EXPECT_EQ(formatRegistryText(*again), written) << text;
    }
}

}
