#pragma once

#include <cstdint>
#include <vector>

namespace tarvel {

// A picture of palette indices (0 to 15), row 0 at the top.
class IndexedImage {
public:
    IndexedImage(int32_t width, int32_t height, uint8_t background);

    int32_t width() const { return m_width; }
    int32_t height() const { return m_height; }
    bool contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

    uint8_t at(int32_t x, int32_t y) const;
    // Points outside the picture are ignored, so shapes may run over its edges.
    void set(int32_t x, int32_t y, uint8_t colour);
    void horizontalLine(int32_t left, int32_t right, int32_t y, uint8_t colour); // right inclusive
    void verticalLine(int32_t x, int32_t top, int32_t bottom, uint8_t colour);   // bottom inclusive
    void fillRect(int32_t left, int32_t top, int32_t width, int32_t height, uint8_t colour);

    std::vector<uint8_t> const& pixels() const { return m_pixels; }
    bool operator==(IndexedImage const&) const = default;

private:
    int32_t m_width;
    int32_t m_height;
    std::vector<uint8_t> m_pixels;
};

}
