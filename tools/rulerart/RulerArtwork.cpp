#include "RulerArtwork.h"

#include "BmpFile.h"
#include "PixelFont.h"
#include "RulerGeometry.h"
#include "ScaleModel.h"
#include "SideImages.h"
#include "base/Assert.h"

#include <array>
#include <cmath>
#include <string_view>

namespace tarvel {

namespace {

constexpr std::array<int32_t, 15> ids { 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 145, 146, kToolbarBitmap };

uint8_t colourIndex(ArtColour colour)
{
    return static_cast<uint8_t>(colour);
}

void drawText(IndexedImage& image, FontSize size, TextBox const& box, uint8_t colour)
{
    int32_t x = box.left;
    for (size_t position = 0; position < box.text.size();) {
        Glyph const* glyph = findGlyph(size, nextCodePoint(box.text, position));
        if (!glyph)
            continue;
        for (size_t row = 0; row < glyph->rows.size(); ++row) {
            std::string_view line = glyph->rows[row];
            for (size_t column = 0; column < line.size(); ++column) {
                if (line[column] == '#')
                    image.set(x + static_cast<int32_t>(column), box.top + static_cast<int32_t>(row), colour);
            }
        }
        x += glyph->width() + 1;
    }
}

// A tick runs from the baseline into the strip or up to the baseline.
void drawTick(IndexedImage& image, int32_t pixel, int32_t baseline, TickDirection direction, int32_t length, uint8_t colour)
{
    int32_t end = direction == TickDirection::Down ? baseline + length - 1 : baseline - length + 1;
    image.verticalLine(pixel, baseline, end, colour);
}

void drawIndex(IndexedImage& image, IndexMark const& mark)
{
    uint8_t red = colourIndex(ArtColour::Red);
    int32_t step = mark.direction == TickDirection::Down ? 1 : -1;
    drawTick(image, mark.pixel, mark.baselineRow, mark.direction, static_cast<int32_t>(TickLength::Long), red);
    if (mark.shape == IndexShape::Triangle) {
        // Tip on the baseline, widening away from the edge it is set against.
        for (int32_t row = 0; row < 3; ++row)
            image.horizontalLine(mark.pixel - row, mark.pixel + row, mark.baselineRow + step * row, red);
    } else {
        static constexpr std::array<std::string_view, 5> ring { ".###.", "#...#", "#...#", "#...#", ".###." };
        int32_t centre = mark.baselineRow + step * 5;
        for (int32_t row = 0; row < 5; ++row) {
            for (int32_t column = 0; column < 5; ++column) {
                if (ring[static_cast<size_t>(row)][static_cast<size_t>(column)] == '#')
                    image.set(mark.pixel - 2 + column, centre - 2 + row, red);
            }
        }
    }
    if (mark.label)
        drawText(image, FontSize::Small, *mark.label, red);
}

void drawScale(IndexedImage& image, ScaleLayout const& layout)
{
    ScaleDrawing const& drawing = scaleDrawing(layout.id);
    uint8_t ink = colourIndex(layout.colour);
    if (layout.baseline == BaselineRule::Drawn && !drawing.ticks.empty())
        image.horizontalLine(drawing.ticks.front().pixel, drawing.ticks.back().pixel, layout.baselineRow, ink);
    for (Tick const& tick : drawing.ticks)
        drawTick(image, tick.pixel, layout.baselineRow, layout.direction, static_cast<int32_t>(tick.length), ink);
    for (TextBox const& figure : drawing.figures)
        drawText(image, FontSize::Small, figure, ink);
    drawText(image, FontSize::Large, drawing.number, colourIndex(ArtColour::DarkBlue));
}

IndexedImage drawStrip(int32_t side, Strip strip)
{
    IndexedImage image(RulerLayout::stripLength, stripHeight(strip), colourIndex(ArtColour::White));
    int32_t last = image.height() - 1;
    // The outer edges of the body get a grey rim; the slide a black one on both
    // edges, so that it stands apart from the body it slides in.
    switch (strip) {
    case Strip::UpperBody:
        image.horizontalLine(0, image.width() - 1, 0, colourIndex(ArtColour::Gray));
        break;
    case Strip::Slide:
        image.horizontalLine(0, image.width() - 1, 0, colourIndex(ArtColour::Black));
        image.horizontalLine(0, image.width() - 1, last, colourIndex(ArtColour::Black));
        break;
    case Strip::LowerBody:
        image.horizontalLine(0, image.width() - 1, last, colourIndex(ArtColour::Gray));
        break;
    }
    for (ScaleLayout const& layout : allScaleLayouts()) {
        if (layout.side == side && layout.strip == strip)
            drawScale(image, layout);
    }
    for (IndexMark const& mark : allIndexMarks()) {
        if (scaleLayout(mark.scale).side == side && mark.strip == strip)
            drawIndex(image, mark);
    }
    return image;
}

double luminance(uint8_t colour)
{
    gfx::Color const& c = gfx::standardPalette[colour & 0x0F];
    return (0.299 * c.red + 0.587 * c.green + 0.114 * c.blue) / 255.0;
}

// The minimap is the strip shrunk by averaging: each minimap pixel takes the
// mean brightness of the block of strip pixels it covers, shown in four greys.
IndexedImage reduceToMinimap(IndexedImage const& strip, int32_t height)
{
    IndexedImage minimap(RulerLayout::minimapLength, height, colourIndex(ArtColour::White));
    for (int32_t y = 0; y < height; ++y) {
        int32_t top = y * strip.height() / height;
        int32_t bottom = (y + 1) * strip.height() / height;
        for (int32_t x = 0; x < minimap.width(); ++x) {
            int32_t left = x * strip.width() / minimap.width();
            int32_t right = (x + 1) * strip.width() / minimap.width();
            double sum = 0.0;
            for (int32_t sy = top; sy < bottom; ++sy) {
                for (int32_t sx = left; sx < right; ++sx)
                    sum += luminance(strip.at(sx, sy));
            }
            double mean = sum / static_cast<double>((bottom - top) * (right - left));
            ArtColour shade = mean > 0.95 ? ArtColour::White : mean > 0.82 ? ArtColour::Silver
                : mean > 0.6                                               ? ArtColour::Gray
                                                                           : ArtColour::Black;
            minimap.set(x, y, colourIndex(shade));
        }
    }
    return minimap;
}

// Draws a picture given as rows of characters: '#' black, 'o' grey, '+' silver,
// 'w' white, 'r' red; anything else leaves the pixel as it is.
void drawPattern(IndexedImage& image, int32_t left, int32_t top, std::span<std::string_view const> rows)
{
    for (size_t row = 0; row < rows.size(); ++row) {
        for (size_t column = 0; column < rows[row].size(); ++column) {
            int32_t x = left + static_cast<int32_t>(column);
            int32_t y = top + static_cast<int32_t>(row);
            switch (rows[row][column]) {
            case '#':
                image.set(x, y, colourIndex(ArtColour::Black));
                break;
            case 'o':
                image.set(x, y, colourIndex(ArtColour::Gray));
                break;
            case '+':
                image.set(x, y, colourIndex(ArtColour::Silver));
                break;
            case 'w':
                image.set(x, y, colourIndex(ArtColour::White));
                break;
            case 'r':
                image.set(x, y, colourIndex(ArtColour::Red));
                break;
            default:
                break;
            }
        }
    }
}

// The upper edge of the cursor's frame: a metal bar across the glass.
IndexedImage drawCursorTop()
{
    IndexedImage image(RulerLayout::cursorWidth, RulerLayout::cursorTopHeight, colourIndex(ArtColour::Silver));
    image.horizontalLine(0, 38, 0, colourIndex(ArtColour::Black));
    image.horizontalLine(1, 37, 1, colourIndex(ArtColour::White));
    image.horizontalLine(0, 38, 3, colourIndex(ArtColour::Gray));
    image.verticalLine(0, 0, 3, colourIndex(ArtColour::Black));
    image.verticalLine(38, 0, 3, colourIndex(ArtColour::Black));
    image.set(19, 3, colourIndex(ArtColour::Red));
    return image;
}

// The lower part of the frame, which the stylus grips: a plate with two screws
// and a mark under the hairline.
IndexedImage drawCursorBottom()
{
    IndexedImage image(RulerLayout::cursorWidth, RulerLayout::cursorBottomHeight, colourIndex(ArtColour::Silver));
    image.horizontalLine(0, 38, 0, colourIndex(ArtColour::Gray));
    image.horizontalLine(0, 38, 13, colourIndex(ArtColour::Black));
    image.verticalLine(0, 0, 13, colourIndex(ArtColour::Black));
    image.verticalLine(38, 0, 13, colourIndex(ArtColour::Black));
    image.horizontalLine(1, 37, 12, colourIndex(ArtColour::Gray));
    image.verticalLine(37, 1, 12, colourIndex(ArtColour::Gray));
    image.horizontalLine(1, 37, 1, colourIndex(ArtColour::White));
    image.verticalLine(1, 1, 11, colourIndex(ArtColour::White));
    static constexpr std::array<std::string_view, 7> screw {
        ".ooo.",
        "o+w+#",
        "ow+##",
        "o+###",
        "o##+#",
        "##+w#",
        ".###.",
    };
    drawPattern(image, 4, 4, screw);
    drawPattern(image, 30, 4, screw);
    image.verticalLine(19, 1, 5, colourIndex(ArtColour::Red));
    return image;
}

// Toolbar 151: two 16 × 15 images side by side, a blank one and a curved arrow
// turning back to the left for undo.
IndexedImage drawToolbar()
{
    IndexedImage image(32, 15, colourIndex(ArtColour::Silver));
    static constexpr std::array<std::string_view, 15> undoArrow {
        "................",
        "................",
        ".....#..........",
        "....##..........",
        "...########.....",
        "..##########....",
        "...##......###..",
        "....#.......##..",
        ".............##.",
        ".............##.",
        ".............##.",
        "............##..",
        "..........###...",
        "......######....",
        "................",
    };
    drawPattern(image, 16, 0, undoArrow);
    return image;
}

int32_t sideOf(int32_t id)
{
    return (id >= 136 && id <= 138) || (id >= 144 && id <= 146) ? 1 : 0;
}

Strip stripOf(int32_t id)
{
    switch (id) {
    case 133:
    case 136:
    case 141:
    case 144:
        return Strip::LowerBody;
    case 134:
    case 137:
    case 142:
    case 145:
        return Strip::Slide;
    default:
        return Strip::UpperBody;
    }
}

int32_t minimapHeight(Strip strip)
{
    switch (strip) {
    case Strip::UpperBody:
        return RulerLayout::minimapUpperHeight;
    case Strip::Slide:
        return RulerLayout::minimapSlideHeight;
    case Strip::LowerBody:
        return RulerLayout::minimapLowerHeight;
    }
    return 0;
}

}

std::span<int32_t const> rulerBitmapIds()
{
    return ids;
}

IndexedImage drawRulerBitmap(int32_t id)
{
    if (id >= 133 && id <= 138)
        return drawStrip(sideOf(id), stripOf(id));
    if (id >= 141 && id <= 146) {
        Strip strip = stripOf(id);
        return reduceToMinimap(drawStrip(sideOf(id), strip), minimapHeight(strip));
    }
    if (id == static_cast<int32_t>(RulerBitmap::CursorBottom))
        return drawCursorBottom();
    if (id == static_cast<int32_t>(RulerBitmap::CursorTop))
        return drawCursorTop();
    NAVKIT_ASSERT(id == kToolbarBitmap);
    return drawToolbar();
}

std::string rulerBitmapFileName(int32_t id)
{
    if (id == kToolbarBitmap)
        return "toolbar" + std::to_string(id) + ".bmp";
    return "bitmap" + std::to_string(id) + ".bmp";
}

}
