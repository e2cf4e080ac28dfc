#include "gfx/BmpDecoder.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace gfx {

namespace {

std::uint32_t readLe(std::span<std::uint8_t const> bytes, std::size_t offset, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | bytes[offset + std::size_t(i)];
    return value;
}

Error malformed(std::string what) { return Error { "malformed BMP: " + std::move(what) }; }

// Where a 4-bit file keeps its rows and what its palette holds, once the
// header, the palette and the size of the pixel data are known to agree.
struct Bmp4Layout {
    int width = 0;
    int height = 0;
    bool bottomUp = true;
    std::size_t pixelOffset = 0;
    std::size_t stride = 0;
    std::size_t paletteCount = 0;
    IndexedBitmap::Palette palette {};

    std::size_t rowOffset(int row) const { return pixelOffset + stride * std::size_t(bottomUp ? height - 1 - row : row); }
};

Result<Bmp4Layout> readLayout(std::span<std::uint8_t const> bytes)
{
    constexpr std::size_t fileHeaderSize = 14;
    constexpr std::size_t infoHeaderSize = 40;
    constexpr int maxDimension = 1 << 15;

    if (bytes.size() < fileHeaderSize + infoHeaderSize)
        return malformed("only " + std::to_string(bytes.size()) + " bytes");
    if (bytes[0] != 'B' || bytes[1] != 'M')
        return malformed("no \"BM\" signature");

    std::uint32_t const pixelOffset = readLe(bytes, 10, 4);
    std::uint32_t const headerSize = readLe(bytes, 14, 4);
    auto const width = std::int32_t(readLe(bytes, 18, 4));
    auto const signedHeight = std::int32_t(readLe(bytes, 22, 4));
    std::uint32_t const planes = readLe(bytes, 26, 2);
    std::uint32_t const bitsPerPixel = readLe(bytes, 28, 2);
    std::uint32_t const compression = readLe(bytes, 30, 4);
    std::uint32_t const coloursUsed = readLe(bytes, 46, 4);

    if (headerSize < infoHeaderSize || headerSize > bytes.size() - fileHeaderSize)
        return malformed("info header of " + std::to_string(headerSize) + " bytes");
    if (bitsPerPixel != 4)
        return malformed(std::to_string(bitsPerPixel) + " bits per pixel, not 4");
    if (planes != 1)
        return malformed(std::to_string(planes) + " planes");
    if (compression != 0)
        return malformed("compressed (method " + std::to_string(compression) + ")");
    if (width <= 0 || width > maxDimension || signedHeight == 0 || signedHeight > maxDimension || signedHeight < -maxDimension)
        return malformed("size " + std::to_string(width) + " x " + std::to_string(signedHeight));
    if (coloursUsed > 16)
        return malformed(std::to_string(coloursUsed) + " palette colours");

    Bmp4Layout layout;
    layout.width = width;
    layout.height = signedHeight < 0 ? -signedHeight : signedHeight;
    layout.bottomUp = signedHeight > 0;
    layout.pixelOffset = pixelOffset;
    layout.paletteCount = coloursUsed == 0 ? 16 : coloursUsed;
    std::size_t const paletteOffset = fileHeaderSize + headerSize;
    if (paletteOffset + layout.paletteCount * 4 > pixelOffset)
        return malformed("palette runs into the pixel data");

    layout.stride = (std::size_t(width) * 4 + 31) / 32 * 4;
    if (pixelOffset > bytes.size() || bytes.size() - pixelOffset < layout.stride * std::size_t(layout.height))
        return malformed("pixel data cut short: " + std::to_string(bytes.size()) + " bytes for " + std::to_string(width) + " x " + std::to_string(layout.height));

    for (std::size_t i = 0; i < layout.paletteCount; ++i) {
        std::size_t entry = paletteOffset + i * 4;
        layout.palette[i] = Color::fromRgb(bytes[entry + 2], bytes[entry + 1], bytes[entry]);
    }
    return layout;
}

Error indexPastPalette(int x, int row, unsigned index, std::size_t paletteCount)
{
    return malformed("pixel (" + std::to_string(x) + ", " + std::to_string(row) + ") uses colour " + std::to_string(index) + " of a " + std::to_string(paletteCount) + "-colour palette");
}

}

Result<Bitmap> decodeBmp4(std::span<std::uint8_t const> bytes)
{
    auto read = readLayout(bytes);
    if (!read)
        return read.error();
    Bmp4Layout const& layout = read.value();

    // The pixel word of each index; an index past the palette has none.
    std::uint32_t pixelOf[16] {};
    for (std::size_t i = 0; i < layout.paletteCount; ++i)
        pixelOf[i] = layout.palette[i].toPixel();

    // Two pixels a byte, the left one in the high half: each byte is looked
    // up twice, with no test per pixel once the row is known to use only the
    // palette's colours (a full palette has no other).
    int const width = layout.width;
    Bitmap bitmap({ width, layout.height });
    for (int row = 0; row < layout.height; ++row) {
        std::uint8_t const* pairs = bytes.data() + layout.rowOffset(row);
        if (layout.paletteCount < 16) {
            for (int x = 0; x < width; ++x) {
                unsigned const index = (x % 2 == 0) ? pairs[x / 2] >> 4 : pairs[x / 2] & 0x0F;
                if (index >= layout.paletteCount)
                    return indexPastPalette(x, row, index, layout.paletteCount);
            }
        }
        std::uint32_t* target = bitmap.scanline(row);
        int x = 0;
        for (; x + 1 < width; x += 2) {
            std::uint8_t const pair = pairs[x / 2];
            target[x] = pixelOf[pair >> 4];
            target[x + 1] = pixelOf[pair & 0x0F];
        }
        if (x < width)
            target[x] = pixelOf[pairs[x / 2] >> 4];
    }
    return bitmap;
}

Result<IndexedBitmap> decodeBmp4Indexed(std::span<std::uint8_t const> bytes)
{
    auto read = readLayout(bytes);
    if (!read)
        return read.error();
    Bmp4Layout const& layout = read.value();

    std::size_t const rowBytes = (std::size_t(layout.width) + 1) / 2;
    std::vector<std::uint8_t> pairs(rowBytes * std::size_t(layout.height));
    for (int row = 0; row < layout.height; ++row) {
        std::uint8_t const* from = bytes.data() + layout.rowOffset(row);
        std::uint8_t* to = pairs.data() + rowBytes * std::size_t(row);
        std::copy_n(from, rowBytes, to);
        // The half byte past an odd width is the row's padding, not a pixel.
        if (layout.width % 2 != 0)
            to[rowBytes - 1] &= 0xF0;
        if (layout.paletteCount < 16) {
            for (int x = 0; x < layout.width; ++x) {
                unsigned const index = (x % 2 == 0) ? to[x / 2] >> 4 : to[x / 2] & 0x0Fu;
                if (index >= layout.paletteCount)
                    return indexPastPalette(x, row, index, layout.paletteCount);
            }
        }
    }
    return IndexedBitmap({ layout.width, layout.height }, layout.palette, std::move(pairs));
}

}
