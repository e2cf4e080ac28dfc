#include "TurnPage.h"

#include "PageDrawing.h"
#include "SheetRows.h"

#include "sheets/FormatValue.h"
#include "sheets/Units.h"

#include "gfx/PainterStateSaver.h"

#include <cmath>
#include <cstdio>
#include <optional>

namespace Kestrom {

using namespace PageDrawing;

bool HitTestRow(TurnSheet& sheet, gfx::Point point)
{
    return SheetRows::SelectRowAt(sheet, point);
}

void DrawTurnRows(gfx::Painter& painter, TurnSheet const& sheet)
{
    // The output rows can never be typed into, so their captions are grey
    // whatever they hold.
    auto isOutputRow = [](int slot) {
        return slot == TurnSlot::TimeToTurn || slot == TurnSlot::Lead || slot == TurnSlot::TurnTime;
    };
    SheetRows::DrawRows(painter, sheet, { "Путь:", { 7, 5 } }, { "Поворот:", { 7, 128 } },
        [&](int slot) { return sheet.state(slot) == SlotState::Computed || isOutputRow(slot); });
}

int TurnDegrees(double trackDegrees, double nextTrackDegrees)
{
    // The sheet keeps both angles within 0…360; the remainder keeps the
    // whole degrees within an int for any other finite pair as well.
    int degrees = static_cast<int>(std::fmod(std::trunc(nextTrackDegrees - trackDegrees), 360.0));
    while (degrees > 180)
        degrees -= 360;
    while (degrees < -180)
        degrees += 360;
    return degrees;
}

TurnDirection DirectionOfTurn(int turnDegrees)
{
    if (turnDegrees < 0)
        return TurnDirection::Left;
    if (turnDegrees > 0)
        return TurnDirection::Right;
    return TurnDirection::Straight;
}

namespace {

std::string WithoutTenths(std::string text)
{
    if (text.size() >= 2)
        text.resize(text.size() - 2);
    return text;
}

bool HasNonZeroDigit(std::string const& text)
{
    return text.find_first_of("123456789") != std::string::npos;
}

// Whole and at least two digits wide: 5 is "05", 43 is "43", 125 is "125".
std::string TwoDigitText(double whole)
{
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%02.0f", whole);
    return buffer;
}

}

std::string TurnTimeText(double seconds)
{
    // Half a second is added to the magnitude, so a negative time (from a
    // negative radius) rounds the same way as a positive one.
    std::string text = WithoutTenths(FormatValue(std::fabs(seconds) + 0.5));
    if (seconds < 0 && HasNonZeroDigit(text))
        text.insert(0, "-");
    return text + " cек";
}

std::string TimeToTurnText(double seconds)
{
    // Rounded to whole seconds before it is split, so 59.6 seconds read as
    // a minute rather than as 60 seconds.
    double const whole = std::trunc(std::fabs(seconds) + 0.5);
    double const hours = std::trunc(whole * 0.0002777777777777778);
    double const rest = whole - hours * 3600;
    double const minutes = std::trunc(rest * 0.016666666666666666);
    double const secondsOfMinute = rest - minutes * 60;
    std::string text = TwoDigitText(hours) + ":" + TwoDigitText(minutes) + ":" + TwoDigitText(secondsOfMinute);
    if (seconds < 0 && whole > 0)
        text.insert(0, "-");
    return text;
}

namespace {

// The turn sketch's points for one direction of turn.
struct TurnSketch {
    gfx::Point pathEnd;
    gfx::Point legFrom, legTo;
    gfx::Point rollOutFrom, rollOutTo;
    gfx::Point nextTrackCaption;
    gfx::Point nextTrackValue;
    // The time in the turn stands on the inside of the turn and the lead on
    // the outside. Left of the leg a text ends at column 178, right of it
    // a text starts at column 190.
    bool timeOnTheLeft;
};

constexpr TurnSketch leftTurn { { 157, 44 }, { 161, 48 }, { 140, 27 }, { 156, 55 }, { 169, 44 }, { 170, 27 }, { 190, 27 }, true };
constexpr TurnSketch rightTurn { { 209, 44 }, { 205, 48 }, { 226, 27 }, { 209, 55 }, { 197, 44 }, { 150, 27 }, { 170, 27 }, false };

constexpr gfx::Rect upperLeftOfLeg = gfx::Rect::fromEdges(130, 65, 178, 80);
constexpr gfx::Rect lowerLeftOfLeg = gfx::Rect::fromEdges(130, 80, 178, 95);
constexpr gfx::Point upperRightOfLeg { 190, 65 };
constexpr gfx::Point lowerRightOfLeg { 190, 80 };

// The texts beside the leg: left of it within their rectangles, right of it
// up to the page's right edge.
constexpr int pageRight = 240;
constexpr int leftOfLegRoom = 178 - 130;
constexpr int rightOfLegRoom = pageRight - 190;
constexpr gfx::Rect overflyValueBox = gfx::Rect::fromEdges(130, 215, 178, 230);
constexpr gfx::Rect pathValueBox = gfx::Rect::fromEdges(130, 125, 178, 140);
constexpr gfx::Rect timeToTurnBox = gfx::Rect::fromEdges(120, 165, 178, 180);

double DistanceDisplayFactor(TurnSheet const& turn)
{
    return DisplayFactor(turn.units.distanceUnit);
}

// The lead the sketch and the remaining path use: with wind when known,
// else the calm-air lead; in metres.
std::optional<double> KnownLead(TurnSheet const& turn)
{
    if (turn.isKnown(TurnSlot::Lead))
        return turn.internalValue(TurnSlot::Lead);
    if (turn.isKnown(TurnSlot::CalmLead))
        return turn.internalValue(TurnSlot::CalmLead);
    return std::nullopt;
}

void DrawTurnSketch(gfx::Painter& painter, TurnSheet const& turn)
{
    if (!turn.isKnown(TurnSlot::Track) || !turn.isKnown(TurnSlot::NextTrack))
        return;

    TurnDirection const direction = DirectionOfTurn(TurnDegrees(turn.internalValue(TurnSlot::Track), turn.internalValue(TurnSlot::NextTrack)));
    if (direction == TurnDirection::Straight) {
        painter.drawLine({ 183, 100 }, { 183, 40 });
        painter.drawLine({ 176, 70 }, { 190, 70 });
        return;
    }

    TurnSketch const& sketch = direction == TurnDirection::Left ? leftTurn : rightTurn;
    {
        gfx::PainterStateSaver saved(painter);
        painter.selectPen(gfx::Pen::solid(1, turnSketchColor));
        painter.drawPolyline({ { 183, 100 }, { 183, 70 }, sketch.pathEnd });
    }
    painter.drawLine(sketch.legFrom, sketch.legTo);
    painter.drawLine({ 176, 99 }, { 190, 99 });
    painter.drawLine(sketch.rollOutFrom, sketch.rollOutTo);

    painter.setTextColor(turnResultColor);
    painter.drawText(sketch.nextTrackCaption, "ПУ'");
    painter.drawText(sketch.nextTrackValue, turn.text(TurnSlot::NextTrack));

    if (turn.isKnown(TurnSlot::TurnTime)) {
        std::string const time = TurnTimeText(turn.internalValue(TurnSlot::TurnTime));
        if (sketch.timeOnTheLeft)
            DrawRightAligned(painter, upperLeftOfLeg, FirstThatFits(painter, leftOfLegRoom, { time }));
        else
            painter.drawText(upperRightOfLeg, FirstThatFits(painter, rightOfLegRoom, { time }));
    }

    if (std::optional<double> lead = KnownLead(turn)) {
        // The lead stands on the other side of the leg from the time.
        int const room = sketch.timeOnTheLeft ? rightOfLegRoom : leftOfLegRoom;
        std::string const value = ValueWithin(painter, room, *lead * DistanceDisplayFactor(turn));
        if (sketch.timeOnTheLeft) {
            painter.drawText(upperRightOfLeg, "ЛУР");
            painter.drawText(lowerRightOfLeg, value);
        } else {
            DrawRightAligned(painter, upperLeftOfLeg, "ЛУР");
            DrawRightAligned(painter, lowerLeftOfLeg, value);
        }
    }
}

void DrawOverflySegment(gfx::Painter& painter, TurnSheet const& turn)
{
    if (!turn.isKnown(TurnSlot::OverflyLine)) {
        painter.drawLine({ 183, 190 }, { 183, 220 });
        painter.drawLine({ 176, 210 }, { 190, 210 });
        return;
    }
    {
        gfx::PainterStateSaver saved(painter);
        painter.selectPen(gfx::Pen::solid(1, turnSketchColor));
        painter.drawLine({ 183, 190 }, { 183, 220 });
    }
    painter.drawLine({ 176, 190 }, { 190, 190 });
    painter.setTextColor(turnResultColor);
    DrawRightAligned(painter, gfx::Rect::fromEdges(130, 200, 178, 215), "Пролет");
    DrawRightAligned(painter, overflyValueBox, ValueWithin(painter, overflyValueBox.width(), turn.displayValue(TurnSlot::OverflyLine)));
}

void DrawWindSheetLabels(gfx::Painter& painter, WindSheet const& wind)
{
    if (wind.isKnown(WindSlot::Track)) {
        painter.setTextColor(turnTrackColor);
        painter.drawText({ 190, 110 }, "ПУ");
        painter.drawText({ 190, 125 }, wind.text(WindSlot::Track));
    }
    if (wind.isKnown(WindSlot::Heading)) {
        painter.setTextColor(turnHeadingColor);
        painter.drawText({ 190, 150 }, "Курс");
        painter.drawText({ 190, 165 }, wind.text(WindSlot::Heading));
    }
}

void DrawRemainingPath(gfx::Painter& painter, TurnSheet const& turn)
{
    if (!turn.isKnown(TurnSlot::Distance))
        return;
    double path = turn.internalValue(TurnSlot::Distance) - KnownLead(turn).value_or(0.0);
    if (turn.isKnown(TurnSlot::OverflyLine))
        path -= turn.internalValue(TurnSlot::OverflyLine);
    painter.setTextColor(black);
    DrawRightAligned(painter, gfx::Rect::fromEdges(130, 110, 178, 125), "Путь");
    DrawRightAligned(painter, pathValueBox, ValueWithin(painter, pathValueBox.width(), path * DistanceDisplayFactor(turn)));
}

void DrawTimeToTurn(gfx::Painter& painter, TurnSheet const& turn)
{
    if (!turn.isKnown(TurnSlot::TimeToTurn))
        return;
    painter.setTextColor(black);
    DrawRightAligned(painter, gfx::Rect::fromEdges(120, 150, 178, 165), "Время");
    DrawRightAligned(painter, timeToTurnBox, FirstThatFits(painter, timeToTurnBox.width(), { TimeToTurnText(turn.internalValue(TurnSlot::TimeToTurn)) }));
}

}

void DrawTurnDiagram(gfx::Painter& painter, TurnSheet const& turn, WindSheet const& wind)
{
    DrawTurnSketch(painter, turn);
    DrawOverflySegment(painter, turn);
    painter.drawLine({ 183, 100 }, { 183, 190 });
    DrawWindSheetLabels(painter, wind);
    DrawRemainingPath(painter, turn);
    DrawTimeToTurn(painter, turn);
    painter.setTextColor(black);
}

}
