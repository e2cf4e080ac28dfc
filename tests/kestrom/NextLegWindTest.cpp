// The next leg in the air of the leg flown: the wind found stays, and the
// heading and ground speed of the next leg follow from its track. Checked
// against a heading found by bisection on the vectors of the triangle.

#include "KestromFixture.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

namespace Kestrom::Testing {
namespace {

constexpr double perDegree = std::numbers::pi / 180.0;

struct Vector2 {
    double east;
    double north;
};

Vector2 Toward(double degrees, double length) { return { length * std::sin(degrees * perDegree), length * std::cos(degrees * perDegree) }; }

// What the aircraft flies on a track in a wind: the heading whose air vector,
// with the wind added, has no part across the track, and the length of
// that ground vector. The part across the track grows with the heading from
// 90° left of the track to 90° right of it, so bisection finds the one root.
struct Flown {
    double heading;
    double groundSpeed;
};

Flown FlyTrack(double track, double airspeed, double windTo, double windSpeed)
{
    Vector2 wind = Toward(windTo, windSpeed);
    Vector2 right = Toward(track + 90.0, 1.0);
    auto across = [&](double heading) {
        Vector2 air = Toward(heading, airspeed);
        return (air.east + wind.east) * right.east + (air.north + wind.north) * right.north;
    };
    double low = track - 90.0;
    double high = track + 90.0;
    for (int step = 0; step < 200; ++step) {
        double middle = 0.5 * (low + high);
        (across(middle) < 0.0 ? low : high) = middle;
    }
    double heading = std::fmod(0.5 * (low + high) + 360.0, 360.0);
    Vector2 air = Toward(heading, airspeed);
    return { heading, std::hypot(air.east + wind.east, air.north + wind.north) };
}

// The wind of a leg: the ground vector less the air vector.
struct Wind {
    double to;
    double speed;
};

Wind WindOfLeg(double track, double heading, double airspeed, double groundSpeed)
{
    Vector2 ground = Toward(track, groundSpeed);
    Vector2 air = Toward(heading, airspeed);
    Vector2 wind { ground.east - air.east, ground.north - air.north };
    return { std::fmod(std::atan2(wind.east, wind.north) / perDegree + 360.0, 360.0), std::hypot(wind.east, wind.north) };
}

std::string Keys(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// A whole turn is no turn: 359.99 and 0.01 are a hundredth apart.
double AngleBetween(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

class NextLegInTheSameAir : public Calculator {
protected:
    // Speeds and winds in km/h, distances in metres, times in seconds.
    void UseKilometresPerHour()
    {
        clickInNextDialog({ 1000, 1003, 1007, 1011 });
        command(Command::settings);
    }

    void FlyLeg(double track, double heading, double airspeed, double groundSpeed)
    {
        tap(windTab);
        enterWind(WindSlot::Track, Keys(track));
        enterWind(WindSlot::Heading, Keys(heading));
        enterWind(WindSlot::TrueAirspeed, Keys(airspeed));
        enterWind(WindSlot::GroundSpeed, Keys(groundSpeed));
    }

    // The next track and a bank to turn onto it (or, where the turn page
    // knows no wind to turn in, a calm-air lead), then the command.
    void NextLegOnto(double nextTrack)
    {
        tap(turnTab);
        enterTurn(TurnSlot::NextTrack, Keys(nextTrack));
        if (turn().state(TurnSlot::Bank) != SlotState::Entered)
            enterTurn(TurnSlot::Bank, "25");
        if (!turn().isKnown(TurnSlot::CalmLead) && !turn().isKnown(TurnSlot::Lead))
            enterTurn(TurnSlot::CalmLead, "2000");
        ASSERT_TRUE(enabled(Command::nextLeg));
        answerNext(ui::MessageBoxResult::Yes);
        command(Command::nextLeg);
    }

    // The leg's rows against the vectors: the wind as it was shown, entered;
    // heading and ground speed computed for the new track in that wind.
    void ExpectLegInWind(double track, Wind shownWind, double airspeed)
    {
        Flown flown = FlyTrack(track, airspeed, shownWind.to, shownWind.speed);
        EXPECT_EQ(wind().state(WindSlot::Track), SlotState::Entered);
        EXPECT_NEAR(wind().displayValue(WindSlot::Track), track, 1e-9);
        EXPECT_EQ(wind().state(WindSlot::TrueAirspeed), SlotState::Entered);
        EXPECT_NEAR(wind().displayValue(WindSlot::TrueAirspeed), airspeed, 1e-9);
        EXPECT_EQ(wind().state(WindSlot::WindTo), SlotState::Entered);
        EXPECT_NEAR(wind().displayValue(WindSlot::WindTo), shownWind.to, 1e-9);
        EXPECT_EQ(wind().state(WindSlot::WindSpeed), SlotState::Entered);
        EXPECT_NEAR(wind().displayValue(WindSlot::WindSpeed), shownWind.speed, 1e-9);
        ASSERT_EQ(wind().state(WindSlot::Heading), SlotState::Computed);
        EXPECT_LT(AngleBetween(wind().displayValue(WindSlot::Heading), flown.heading), 1e-7);
        ASSERT_EQ(wind().state(WindSlot::GroundSpeed), SlotState::Computed);
        EXPECT_NEAR(wind().displayValue(WindSlot::GroundSpeed), flown.groundSpeed, 1e-7);
        EXPECT_EQ(wind().state(WindSlot::Drift), SlotState::Computed);
        EXPECT_EQ(wind().state(WindSlot::WindAngle), SlotState::Computed);
        // The turn page flies the same leg.
        EXPECT_EQ(turn().state(TurnSlot::Heading), SlotState::Computed);
        EXPECT_DOUBLE_EQ(turn().displayValue(TurnSlot::Heading), wind().displayValue(WindSlot::Heading));
        EXPECT_DOUBLE_EQ(turn().displayValue(TurnSlot::GroundSpeed), wind().displayValue(WindSlot::GroundSpeed));
    }

    // The wind row's figure, as the navigator reads it.
    Wind ShownWind() { return { std::stod(wind().text(WindSlot::WindTo)), std::stod(wind().text(WindSlot::WindSpeed)) }; }
};

struct Leg {
    double track, heading, airspeed, groundSpeed;
    double nextTrack;
};

void PrintTo(Leg const& leg, std::ostream* out)
{
    *out << leg.track << "/" << leg.heading << "/" << leg.airspeed << "/" << leg.groundSpeed << " onto " << leg.nextTrack;
}

class NextLegTable : public NextLegInTheSameAir, public ::testing::WithParamInterface<Leg> { };

TEST_P(NextLegTable, KeepsTheWindAndFliesTheNextTrackInIt)
{
    Leg const& leg = GetParam();
    UseKilometresPerHour();
    FlyLeg(leg.track, leg.heading, leg.airspeed, leg.groundSpeed);
    Wind found = WindOfLeg(leg.track, leg.heading, leg.airspeed, leg.groundSpeed);
    ASSERT_LT(AngleBetween(wind().displayValue(WindSlot::WindTo), found.to), 1e-9);
    ASSERT_NEAR(wind().displayValue(WindSlot::WindSpeed), found.speed, 1e-9);
    Wind shown = ShownWind();

    NextLegOnto(leg.nextTrack);
    ExpectLegInWind(leg.nextTrack, shown, leg.airspeed);
}

INSTANTIATE_TEST_SUITE_P(NextLeg, NextLegTable,
    ::testing::Values(Leg { 90, 80, 400, 394, 180 }, Leg { 90, 80, 400, 394, 0 }, Leg { 0, 350, 250, 230, 270 },
        Leg { 45, 50, 800, 900, 225 }, Leg { 200, 190, 300, 280, 350 }, Leg { 359, 5, 180, 200, 1 },
        Leg { 120, 120, 400, 350, 290 }));

// The README's example, flown over two turns: the wind found on the first
// leg is the wind of all three.
TEST_F(NextLegInTheSameAir, TheWorkedExampleKeepsItsWindOverTwoLegs)
{
    UseKilometresPerHour();
    FlyLeg(90, 80, 400, 394);
    EXPECT_EQ(wind().text(WindSlot::WindTo), "179.9");
    EXPECT_EQ(wind().text(WindSlot::WindSpeed), "069.5");
    Wind shown = ShownWind();

    NextLegOnto(150);
    ExpectLegInWind(150, shown, 400);
    NextLegOnto(60);
    ExpectLegInWind(60, shown, 400);
    EXPECT_EQ(wind().text(WindSlot::WindTo), "179.9");
    EXPECT_EQ(wind().text(WindSlot::WindSpeed), "069.5");
    // One undo is the leg before the second turn.
    command(Command::undo);
    EXPECT_DOUBLE_EQ(wind().displayValue(WindSlot::Track), 150.0);
    EXPECT_DOUBLE_EQ(turn().displayValue(TurnSlot::NextTrack), 60.0);
    ExpectLegInWind(150, shown, 400);
}

// A wind typed as where it blows from, with the variation, stays typed so.
TEST_F(NextLegInTheSameAir, AWindTypedFromWithTheVariationStaysAsTyped)
{
    UseKilometresPerHour();
    tap(windTab);
    enterWind(WindSlot::Track, "10");
    enterWind(WindSlot::TrueAirspeed, "300");
    enterWind(WindSlot::WindFrom, "250");
    enterWind(WindSlot::MagneticVariation, "10");
    enterWind(WindSlot::WindSpeed, "60");
    ASSERT_EQ(wind().state(WindSlot::Heading), SlotState::Computed);
    double windTo = wind().displayValue(WindSlot::WindTo);

    NextLegOnto(100);
    EXPECT_EQ(wind().state(WindSlot::WindFrom), SlotState::Entered);
    EXPECT_DOUBLE_EQ(wind().displayValue(WindSlot::WindFrom), 250.0);
    EXPECT_EQ(wind().state(WindSlot::MagneticVariation), SlotState::Entered);
    EXPECT_DOUBLE_EQ(wind().displayValue(WindSlot::MagneticVariation), 10.0);
    EXPECT_EQ(wind().state(WindSlot::WindTo), SlotState::Computed);
    EXPECT_DOUBLE_EQ(wind().displayValue(WindSlot::WindTo), windTo);
    Flown flown = FlyTrack(100, 300, windTo, 60);
    EXPECT_LT(AngleBetween(wind().displayValue(WindSlot::Heading), flown.heading), 1e-7);
    EXPECT_NEAR(wind().displayValue(WindSlot::GroundSpeed), flown.groundSpeed, 1e-7);
}

// A leg flown by heading in a typed wind: the track was derived, and the
// next one is typed; the old heading goes.
TEST_F(NextLegInTheSameAir, AHeadingFlownInATypedWindGivesWayToTheNextTrack)
{
    UseKilometresPerHour();
    tap(windTab);
    enterWind(WindSlot::Heading, "10");
    enterWind(WindSlot::TrueAirspeed, "360");
    enterWind(WindSlot::WindTo, "100");
    enterWind(WindSlot::WindSpeed, "72");
    ASSERT_EQ(wind().state(WindSlot::Track), SlotState::Computed);

    NextLegOnto(200);
    ExpectLegInWind(200, { 100, 72 }, 360);
}

// In calm air heading and track are one and the ground speed is the
// airspeed, on the next leg as on this one.
TEST_F(NextLegInTheSameAir, ACalmStaysACalm)
{
    UseKilometresPerHour();
    FlyLeg(90, 90, 400, 400);
    ASSERT_EQ(wind().text(WindSlot::WindSpeed), "000.0");
    ASSERT_EQ(wind().state(WindSlot::WindTo), SlotState::Empty);

    NextLegOnto(200);
    EXPECT_EQ(wind().state(WindSlot::WindSpeed), SlotState::Entered);
    EXPECT_EQ(wind().text(WindSlot::Heading), "200.0");
    EXPECT_EQ(wind().text(WindSlot::GroundSpeed), "400.0");
    EXPECT_EQ(wind().text(WindSlot::Drift), "000.0");
}

// With no airspeed there is no wind to carry: the typed heading goes on as
// the command always had it.
TEST_F(NextLegInTheSameAir, WithoutAnAirspeedTheTypedHeadingStays)
{
    UseKilometresPerHour();
    tap(windTab);
    enterWind(WindSlot::Track, "90");
    enterWind(WindSlot::Heading, "80");
    enterWind(WindSlot::GroundSpeed, "394");
    tap(turnTab);
    enterTurn(TurnSlot::NextTrack, "150");
    enterTurn(TurnSlot::CalmLead, "2000");
    answerNext(ui::MessageBoxResult::Yes);
    command(Command::nextLeg);
    EXPECT_DOUBLE_EQ(wind().displayValue(WindSlot::Track), 150.0);
    EXPECT_EQ(wind().state(WindSlot::Heading), SlotState::Entered);
    EXPECT_DOUBLE_EQ(wind().displayValue(WindSlot::Heading), 80.0);
    EXPECT_EQ(wind().state(WindSlot::GroundSpeed), SlotState::Entered);
}

}
}
