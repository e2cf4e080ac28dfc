// Prints the colours of pixels of an XWD image as RRGGBB, one line per point:
//
//     xwd_pixel FILE X Y [X Y ...]
//
// The desktop test reads the screen of a virtual X server this way: Xvfb keeps
// its framebuffer as an XWD file when started with -fbdir. Only the TrueColor
// images of 24 or 32 bits per pixel that Xvfb writes are understood.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct XwdHeader {
    std::uint32_t headerSize, fileVersion, pixmapFormat, pixmapDepth, pixmapWidth, pixmapHeight, xOffset,
        byteOrder, bitmapUnit, bitmapBitOrder, bitmapPad, bitsPerPixel, bytesPerLine, visualClass, redMask,
        greenMask, blueMask, bitsPerRgb, colormapEntries, colorCount;
};

constexpr std::uint32_t zPixmap = 2;
constexpr std::uint32_t trueColor = 4;
constexpr std::uint32_t xwdColorSize = 12;

std::uint32_t bigEndianWord(std::string const& bytes, std::size_t at)
{
    auto byte = [&](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(bytes[at + i])); };
    return (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
}

int shiftOf(std::uint32_t mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

int fail(char const* message)
{
    std::fprintf(stderr, "xwd_pixel: %s\n", message);
    return 1;
}

}

int main(int argc, char** argv)
{
    if (argc < 4 || argc % 2 != 0)
        return fail("usage: xwd_pixel FILE X Y [X Y ...]");
    std::ifstream in(argv[1], std::ios::binary);
    std::string const image { std::istreambuf_iterator<char>(in), {} };
    if (image.size() < sizeof(XwdHeader))
        return fail("not an XWD image");

    XwdHeader header {};
    auto* words = reinterpret_cast<std::uint32_t*>(&header);
    for (std::size_t i = 0; i < sizeof(XwdHeader) / 4; ++i)
        words[i] = bigEndianWord(image, i * 4);
    if (header.pixmapFormat != zPixmap || header.visualClass != trueColor
        || (header.bitsPerPixel != 32 && header.bitsPerPixel != 24))
        return fail("only TrueColor images of 24 or 32 bits per pixel are read");

    std::uint64_t const dataOffset = std::uint64_t(header.headerSize) + std::uint64_t(header.colorCount) * xwdColorSize;
    std::uint32_t const bytesPerPixel = header.bitsPerPixel / 8;
    for (int i = 2; i + 1 < argc; i += 2) {
        long const x = std::strtol(argv[i], nullptr, 10);
        long const y = std::strtol(argv[i + 1], nullptr, 10);
        if (x < 0 || y < 0 || std::uint64_t(x) >= header.pixmapWidth || std::uint64_t(y) >= header.pixmapHeight)
            return fail("point outside the image");
        std::uint64_t const at = dataOffset + std::uint64_t(y) * header.bytesPerLine + std::uint64_t(x) * bytesPerPixel;
        if (at + bytesPerPixel > image.size())
            return fail("image cut short");
        std::uint32_t pixel = 0;
        for (std::uint32_t b = 0; b < bytesPerPixel; ++b) {
            auto const byte = std::uint32_t(static_cast<unsigned char>(image[at + b]));
            // Byte order 0 is least significant byte first.
            pixel |= header.byteOrder == 0 ? byte << (8 * b) : byte << (8 * (bytesPerPixel - 1 - b));
        }
        auto channel = [&](std::uint32_t mask) { return (pixel & mask) >> shiftOf(mask); };
        std::printf("%02x%02x%02x\n", channel(header.redMask), channel(header.greenMask), channel(header.blueMask));
    }
    return 0;
}
