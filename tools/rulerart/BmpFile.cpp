#include "BmpFile.h"

namespace tarvel {

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kPaletteSize = 16 * 4;
constexpr uint32_t kPixelOffset = kFileHeaderSize + kInfoHeaderSize + kPaletteSize;

uint32_t rowBytes(int32_t width)
{
    return ((static_cast<uint32_t>(width) * 4 + 31) / 32) * 4;
}

void put16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

uint32_t get16(std::span<uint8_t const> in, size_t at)
{
    return static_cast<uint32_t>(in[at]) | static_cast<uint32_t>(in[at + 1]) << 8;
}

uint32_t get32(std::span<uint8_t const> in, size_t at)
{
    return get16(in, at) | get16(in, at + 2) << 16;
}

}

std::vector<uint8_t> encodeBmp4(IndexedImage const& image)
{
    uint32_t stride = rowBytes(image.width());
    uint32_t imageSize = stride * static_cast<uint32_t>(image.height());
    std::vector<uint8_t> out;
    out.reserve(kPixelOffset + imageSize);

    out.push_back('B');
    out.push_back('M');
    put32(out, kPixelOffset + imageSize);
    put32(out, 0);
    put32(out, kPixelOffset);

    put32(out, kInfoHeaderSize);
    put32(out, static_cast<uint32_t>(image.width()));
    put32(out, static_cast<uint32_t>(image.height())); // positive: bottom-up
    put16(out, 1);                                     // planes
    put16(out, 4);                                     // bits per pixel
    put32(out, 0);                                     // BI_RGB
    put32(out, imageSize);
    put32(out, 0); // no preferred resolution
    put32(out, 0);
    put32(out, 16); // colours used
    put32(out, 0);  // all of them important

    for (gfx::Color const& colour : gfx::standardPalette) {
        out.push_back(colour.blue);
        out.push_back(colour.green);
        out.push_back(colour.red);
        out.push_back(0);
    }

    for (int32_t y = image.height() - 1; y >= 0; --y) {
        size_t rowStart = out.size();
        for (int32_t x = 0; x < image.width(); x += 2) {
            uint8_t high = image.at(x, y) & 0x0F;
            uint8_t low = x + 1 < image.width() ? image.at(x + 1, y) & 0x0F : 0;
            out.push_back(static_cast<uint8_t>(high << 4 | low));
        }
        out.resize(rowStart + stride, 0);
    }
    return out;
}

std::optional<IndexedImage> decodeBmp4(std::span<uint8_t const> in)
{
    if (in.size() < kPixelOffset || in[0] != 'B' || in[1] != 'M')
        return std::nullopt;
    uint32_t offset = get32(in, 10);
    uint32_t headerSize = get32(in, 14);
    auto width = static_cast<int32_t>(get32(in, 18));
    auto height = static_cast<int32_t>(get32(in, 22));
    if (headerSize != kInfoHeaderSize || width <= 0 || height <= 0 || width > 65536 || height > 65536)
        return std::nullopt;
    if (get16(in, 26) != 1 || get16(in, 28) != 4 || get32(in, 30) != 0)
        return std::nullopt;
    for (size_t i = 0; i < gfx::standardPalette.size(); ++i) {
        size_t at = kFileHeaderSize + kInfoHeaderSize + i * 4;
        gfx::Color const& colour = gfx::standardPalette[i];
        if (in[at] != colour.blue || in[at + 1] != colour.green || in[at + 2] != colour.red)
            return std::nullopt;
    }
    uint32_t stride = rowBytes(width);
    if (offset < kPixelOffset || in.size() < offset + static_cast<size_t>(stride) * static_cast<size_t>(height))
        return std::nullopt;
    IndexedImage image(width, height, 0);
    for (int32_t row = 0; row < height; ++row) {
        size_t rowStart = offset + static_cast<size_t>(stride) * static_cast<size_t>(row);
        int32_t y = height - 1 - row;
        for (int32_t x = 0; x < width; ++x) {
            uint8_t packed = in[rowStart + static_cast<size_t>(x / 2)];
            image.set(x, y, x % 2 == 0 ? packed >> 4 : packed & 0x0F);
        }
    }
    return image;
}

}
