#include "PageFixture.h"

#include <gfx/PngWriter.h>

#include <algorithm>
#include <filesystem>

namespace Kestrom::Testing {

PageFixture::PageFixture()
    : bitmap({ 240, 268 }, light)
    , painter(bitmap)
{
    painter.setBackgroundMode(gfx::BackgroundMode::Transparent);
    LinkSheets(wind, turn);
    SetUnits({ SpeedUnit::MetresPerSecond, WindUnit::MetresPerSecond, DistanceUnit::Metres, TimeUnit::Seconds });
}

void PageFixture::SetUnits(UnitChoice units)
{
    wind.units = units;
    turn.units = units;
}

void PageFixture::Type(std::initializer_list<Typed> values)
{
    for (Typed const& typed : values) {
        if (typed.sheet == Sheet::Wind)
            wind.SetSlot(typed.slot, typed.value, SlotState::Entered, ValueUnits::Display, Propagate::Yes);
        else
            turn.SetSlot(typed.slot, typed.value, SlotState::Entered, ValueUnits::Display, Propagate::Yes);
    }
}

int PageFixture::CountOf(gfx::Color color, gfx::Rect rect) const
{
    int count = 0;
    for (int y = rect.top(); y < rect.bottom(); ++y) {
        for (int x = rect.left(); x < rect.right(); ++x)
            count += At(x, y) == color;
    }
    return count;
}

gfx::Color PageFixture::Darkest(gfx::Rect rect) const
{
    gfx::Color darkest = gfx::colors::white;
    auto weight = [](gfx::Color c) { return int(c.red) + int(c.green) + int(c.blue); };
    for (int y = rect.top(); y < rect.bottom(); ++y) {
        for (int x = rect.left(); x < rect.right(); ++x) {
            if (weight(At(x, y)) < weight(darkest))
                darkest = At(x, y);
        }
    }
    return darkest;
}

bool PageFixture::AllOf(gfx::Color color, gfx::Rect rect) const
{
    return CountOf(color, rect) == rect.width() * rect.height();
}

gfx::Rect PageFixture::InkBounds(gfx::Rect rect, gfx::Color background) const
{
    int left = rect.right(), top = rect.bottom(), right = rect.left(), bottom = rect.top();
    for (int y = rect.top(); y < rect.bottom(); ++y) {
        for (int x = rect.left(); x < rect.right(); ++x) {
            if (At(x, y) == background)
                continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = std::max(bottom, y + 1);
        }
    }
    if (right <= left)
        return {};
    return gfx::Rect::fromEdges(left, top, right, bottom);
}

void PageFixture::ExpectSameIn(gfx::Bitmap const& reference, gfx::Rect rect) const
{
    int differences = 0;
    for (int y = rect.top(); y < rect.bottom(); ++y) {
        for (int x = rect.left(); x < rect.right(); ++x) {
            if (At(x, y) == reference.pixel({ x, y }))
                continue;
            if (differences++ < 3)
                ADD_FAILURE() << "(" << x << ", " << y << ") is " << Describe(At(x, y)) << ", expected " << Describe(reference.pixel({ x, y }));
        }
    }
    EXPECT_EQ(differences, 0);
}

void PageFixture::SavePicture(std::string const& name) const
{
    std::filesystem::path directory = std::filesystem::path(NAVKIT_TEST_OUTPUT_DIR) / "pages";
    std::filesystem::create_directories(directory);
    auto written = gfx::writePng(bitmap, directory / (name + ".png"));
    EXPECT_TRUE(written) << written.error().message;
}

std::string Describe(gfx::Color color)
{
    return "RGB(" + std::to_string(color.red) + "," + std::to_string(color.green) + "," + std::to_string(color.blue) + ")";
}

}
