#include "gfx/IndexedBitmap.h"

#include "base/Assert.h"

#include <cstring>
#include <utility>

namespace gfx {

IndexedBitmap::IndexedBitmap(Size size, Palette const& palette, std::vector<std::uint8_t> pairs)
    : m_size(size)
    , m_palette(palette)
    , m_pairs(std::move(pairs))
{
    NAVKIT_ASSERT(size.width >= 0 && size.height >= 0);
    NAVKIT_ASSERT(m_pairs.size() == std::size_t(rowBytes()) * std::size_t(size.height));
    for (int i = 0; i < paletteSize; ++i)
        m_pixels[std::size_t(i)] = palette[std::size_t(i)].toPixel();
    for (unsigned pair = 0; pair < m_pixelPairs.size(); ++pair) {
        std::uint32_t const both[2] = { m_pixels[pair >> 4], m_pixels[pair & 0x0Fu] };
        std::memcpy(&m_pixelPairs[pair], both, sizeof both);
    }
}

unsigned IndexedBitmap::index(Point p) const
{
    NAVKIT_ASSERT(rect().contains(p));
    std::uint8_t const pair = row(p.y)[p.x / 2];
    return p.x % 2 == 0 ? pair >> 4 : pair & 0x0Fu;
}

Color IndexedBitmap::pixel(Point p) const { return m_palette[index(p)]; }

void IndexedBitmap::expandRow(int y, int x, int count, std::uint32_t* out) const
{
    NAVKIT_ASSERT(y >= 0 && y < height() && x >= 0 && count >= 0 && x + count <= width());
    std::uint8_t const* from = row(y) + x / 2;
    // A run from an odd column starts with the low half of its first byte.
    if (x % 2 != 0 && count > 0) {
        *out++ = m_pixels[*from++ & 0x0Fu];
        --count;
    }
    // Four pixels a store: two bytes' pairs side by side in one 16-byte
    // register, half the stores of a pair at a time; two such stores a turn.
    for (; count >= 8; count -= 8) {
        std::uint64_t const first[2] = { m_pixelPairs[from[0]], m_pixelPairs[from[1]] };
        std::uint64_t const second[2] = { m_pixelPairs[from[2]], m_pixelPairs[from[3]] };
        std::memcpy(out, first, sizeof first);
        std::memcpy(out + 4, second, sizeof second);
        from += 4;
        out += 8;
    }
    if (count >= 4) {
        std::uint64_t const four[2] = { m_pixelPairs[from[0]], m_pixelPairs[from[1]] };
        std::memcpy(out, four, sizeof four);
        from += 2;
        out += 4;
        count -= 4;
    }
    if (count >= 2) {
        std::memcpy(out, &m_pixelPairs[*from++], sizeof(std::uint64_t));
        out += 2;
        count -= 2;
    }
    if (count > 0)
        *out = m_pixels[*from >> 4];
}

}
