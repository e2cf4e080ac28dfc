// Writes the calculator's toolbar strip, three 16 × 16 images side by side in
// a 4-bit Windows bitmap with the standard 16-colour palette:
//
//     kestromtoolbar resources/kestrom/toolbar128.bmp
//
// The pictures are drawn below as text, one character a pixel, so that a
// change to an image is a change anyone can read in the source.

#include "gfx/StandardPalette.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

constexpr int imageSize = 16;
constexpr int imageCount = 3;
constexpr int stripWidth = imageSize * imageCount;

constexpr std::uint8_t lightGrey = 7; // RGB(192,192,192), the toolbar's face
constexpr std::uint8_t blue = 12;
constexpr std::uint8_t black = 0;

// "." is the light grey face, "B" blue, "K" black.
using Picture = std::array<std::string_view, imageSize>;

// The first button has no command behind it and shows only its face.
constexpr Picture blank { {
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
} };

// Undo: an arrow that curves over and back to the left, its head pointing
// down at the left end, above a bar.
constexpr Picture undo { {
    "................",
    "................",
    "......BBBBB.....",
    "....BBBBBBBBB...",
    "..B.BB.....BBB..",
    "..BBB.......BB..",
    "..BBBB......BBB.",
    "..BBBBB......BB.",
    ".............BB.",
    ".............BB.",
    "............BBB.",
    "...........BBB..",
    "................",
    ".BBBBBBBBBBBBBB.",
    ".BBBBBBBBBBBBBB.",
    "................",
} };

// Next leg: a line that rises and bends to the right into an arrowhead.
constexpr Picture nextLeg { {
    "................",
    "................",
    "..........K.....",
    "..........KK....",
    "..........KKK...",
    ".....KKKKKKKKK..",
    "....KKKKKKKKKKK.",
    "...KKK....KKKK..",
    "...KK.....KKK...",
    "...KK.....KK....",
    "...KK.....K.....",
    "...KK...........",
    "...KK...........",
    "...KK...........",
    "...KK...........",
    "................",
} };

constexpr std::array<Picture const*, imageCount> pictures { &blank, &undo, &nextLeg };

std::uint8_t colourOf(char c)
{
    switch (c) {
    case 'B':
        return blue;
    case 'K':
        return black;
    default:
        return lightGrey;
    }
}

std::uint8_t pixelAt(int x, int y)
{
    Picture const& picture = *pictures[std::size_t(x / imageSize)];
    return colourOf(picture[std::size_t(y)][std::size_t(x % imageSize)]);
}

void putLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}

std::vector<std::uint8_t> encodeStrip()
{
    constexpr std::uint32_t rowBytes = ((stripWidth + 1) / 2 + 3) / 4 * 4;
    constexpr std::uint32_t imageBytes = rowBytes * imageSize;
    constexpr std::uint32_t headerBytes = 14 + 40 + 16 * 4;

    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    putLittleEndian(out, headerBytes + imageBytes, 4);
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, headerBytes, 4);

    putLittleEndian(out, 40, 4);
    putLittleEndian(out, stripWidth, 4);
    putLittleEndian(out, imageSize, 4); // positive: rows bottom-up
    putLittleEndian(out, 1, 2);
    putLittleEndian(out, 4, 2);
    putLittleEndian(out, 0, 4); // no compression
    putLittleEndian(out, imageBytes, 4);
    putLittleEndian(out, 2835, 4);
    putLittleEndian(out, 2835, 4);
    putLittleEndian(out, 16, 4);
    putLittleEndian(out, 0, 4);

    for (gfx::Color colour : gfx::standardPalette) {
        out.push_back(colour.blue);
        out.push_back(colour.green);
        out.push_back(colour.red);
        out.push_back(0);
    }

    for (int y = imageSize - 1; y >= 0; --y) {
        std::uint32_t written = 0;
        for (int x = 0; x < stripWidth; x += 2) {
            out.push_back(std::uint8_t((pixelAt(x, y) << 4) | pixelAt(x + 1, y)));
            ++written;
        }
        for (; written < rowBytes; ++written)
            out.push_back(0);
    }
    return out;
}

}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kestromtoolbar OUTPUT.bmp\n");
        return 2;
    }
    std::vector<std::uint8_t> bytes = encodeStrip();
    std::FILE* file = std::fopen(argv[1], "wb");
    if (!file) {
        std::perror(argv[1]);
        return 1;
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    written = std::fclose(file) == 0 && written;
    if (!written) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
