// The navigation answers as a navigator gets them: numbers typed on the
// keypad, results read off the rows. The turn is checked against a turn
// flown step by step in the wind (TurnSimulation.h), the wind triangle
// against the figures of plain vector arithmetic.

#include "KestromFixture.h"
#include "TurnSimulation.h"

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace Kestrom::Testing {
namespace {

double Kmh(double speed) { return speed / 3.6; }

FlownTurn FlyAtBank(PlannedTurn const& plan, double bank) { return FlyTurn(plan, RateAtBank(plan.airspeed, bank)); }

// The keys for a number as the navigator types it.
std::string Keys(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

class Navigator : public Calculator {
protected:
    // Airspeeds and winds in km/h, distances in metres, times in seconds.
    void UseKilometresPerHourAndMetres()
    {
        clickInNextDialog({ 1000, 1003, 1007, 1011 });
        command(Command::settings);
    }

    // Speeds in m/s, distances in metres, times in seconds.
    void UseMetresPerSecondAndMetres()
    {
        clickInNextDialog({ 1001, 1004, 1007, 1011 });
        command(Command::settings);
    }

    void OnWindPage() { tap(windTab); }
    void OnTurnPage() { tap(turnTab); }

    // On the wind page: the leg's track, the airspeed and the wind.
    void FlyLeg(double track, double airspeed, double windTo, double windSpeed)
    {
        OnWindPage();
        enterWind(WindSlot::Track, Keys(track));
        enterWind(WindSlot::TrueAirspeed, Keys(airspeed));
        enterWind(WindSlot::WindTo, Keys(windTo));
        enterWind(WindSlot::WindSpeed, Keys(windSpeed));
    }

    // On the turn page: the next track and the bank to turn onto it with.
    void TurnOnto(double nextTrack, double bank)
    {
        OnTurnPage();
        enterTurn(TurnSlot::NextTrack, Keys(nextTrack));
        enterTurn(TurnSlot::Bank, Keys(bank));
    }

    std::string shown(int turnSlot) { return turn().text(turnSlot); }

    // The calculator's turn next to the simulated one, within a tenth of
    // the last digit shown (metres and seconds).
    void ExpectAgreesWith(FlownTurn const& flown)
    {
        constexpr double tolerance = 0.01;
        ASSERT_EQ(turn().state(TurnSlot::Lead), SlotState::Computed);
        ASSERT_TRUE(turn().nextOverflyValid);
        EXPECT_NEAR(turn().displayValue(TurnSlot::Radius), flown.radius, tolerance);
        EXPECT_NEAR(turn().displayValue(TurnSlot::Lead), flown.lead, tolerance);
        EXPECT_NEAR(turn().nextOverfly, flown.overfly, tolerance);
        EXPECT_NEAR(turn().displayValue(TurnSlot::TurnTime), flown.seconds, tolerance);
    }
};

// All with track 0, bank 30, speeds in km/h; each left turn mirrors the
// right turn before it, wind and all, and must give the same figures.
struct TurnInWind {
    char const* name;
    double nextTrack;
    double airspeed;
    double windTo;
    double windSpeed;
    char const* radius;
    char const* lead;
    double overfly;
    double seconds;
};

void PrintTo(TurnInWind const& c, std::ostream* out) { *out << c.name; }

class TurnsInWind : public Navigator, public ::testing::WithParamInterface<TurnInWind> { };

TEST_P(TurnsInWind, LeadOverflyRadiusAndTimeAreThoseOfTheTurnFlown)
{
    TurnInWind const& c = GetParam();
    UseKilometresPerHourAndMetres();
    FlyLeg(0, c.airspeed, c.windTo, c.windSpeed);
    TurnOnto(c.nextTrack, 30);

    EXPECT_EQ(shown(TurnSlot::Radius), c.radius);
    EXPECT_EQ(shown(TurnSlot::Lead), c.lead);
    EXPECT_NEAR(turn().nextOverfly, c.overfly, 0.05);
    EXPECT_NEAR(turn().displayValue(TurnSlot::TurnTime), c.seconds, 0.005);

    ExpectAgreesWith(FlyAtBank({ 0, c.nextTrack, Kmh(c.airspeed), { c.windTo, Kmh(c.windSpeed) } }, 30));
}

INSTANTIATE_TEST_SUITE_P(Keypad, TurnsInWind,
    ::testing::Values(
        TurnInWind { "CrossWindFromTheLeftTurningRight", 90, 400, 270, 80, "2179.8", "1743.8", 1538.7, 26.87 },
        TurnInWind { "CrossWindFromTheRightTurningLeft", 270, 400, 90, 80, "2179.8", "1743.8", 1538.7, 26.87 },
        TurnInWind { "TailWindTurningRight", 90, 300, 0, 100, "1226.1", "1936.9", 1634.8, 28.11 },
        TurnInWind { "TailWindTurningLeft", 270, 300, 0, 100, "1226.1", "1936.9", 1634.8, 28.11 },
        TurnInWind { "HeadWindTurningRight", 90, 800, 180, 100, "8719.0", "7075.2", 7629.1, 56.71 },
        TurnInWind { "HeadWindTurningLeft", 270, 800, 180, 100, "8719.0", "7075.2", 7629.1, 56.71 },
        // In calm air the lead is R × tan 45° and the turn a quarter circle.
        TurnInWind { "CalmAirTurningRight", 90, 400, 90, 0, "2179.8", "2179.8", 2179.7, 30.82 },
        TurnInWind { "CalmAirTurningLeft", 270, 400, 90, 0, "2179.8", "2179.8", 2179.7, 30.82 }),
    [](auto const& info) { return std::string(info.param.name); });

// What the navigator types for the cases below, page by page and row by row,
// and what a row then shows: its text, or nothing (Empty).
enum class Page {
    Wind,
    Turn,
};

struct TypedRow {
    Page page;
    int slot;
    char const* keys;
};

struct ShownRow {
    Page page;
    int slot;
    char const* text; // nullptr: the row is empty
};

struct UnitCodes {
    ui::ControlId speed, wind, distance, time;
};

constexpr UnitCodes metresPerSecond { 1001, 1004, 1006, 1011 };
constexpr UnitCodes kilometresPerHour { 1000, 1003, 1006, 1011 };
constexpr UnitCodes knots { 1002, 1005, 1008, 1011 };

struct PossibleAnswer {
    char const* name;
    UnitCodes units;
    std::vector<TypedRow> typed;
    std::vector<ShownRow> shown;
};

void PrintTo(PossibleAnswer const& c, std::ostream* out) { *out << c.name; }

class PossibleAnswers : public Navigator, public ::testing::WithParamInterface<PossibleAnswer> { };

// Every answer is one the aircraft can fly, or no answer at all.
TEST_P(PossibleAnswers, EveryRowShowsAPossibleValueOrNothing)
{
    PossibleAnswer const& c = GetParam();
    clickInNextDialog({ c.units.speed, c.units.wind, c.units.distance, c.units.time });
    command(Command::settings);
    for (TypedRow const& row : c.typed) {
        if (row.page == Page::Wind) {
            OnWindPage();
            enterWind(row.slot, row.keys);
        } else {
            OnTurnPage();
            enterTurn(row.slot, row.keys);
        }
    }
    for (ShownRow const& row : c.shown) {
        bool const onWind = row.page == Page::Wind;
        SCOPED_TRACE(std::string(onWind ? "wind row " : "turn row ") + std::to_string(row.slot));
        SlotState const state = onWind ? wind().state(row.slot) : turn().state(row.slot);
        if (!row.text) {
            EXPECT_EQ(state, SlotState::Empty) << (onWind ? wind().text(row.slot) : turn().text(row.slot));
            continue;
        }
        EXPECT_NE(state, SlotState::Empty);
        EXPECT_EQ(onWind ? wind().text(row.slot) : turn().text(row.slot), row.text);
    }
}

// Track 0 at 100 through the air, a wind toward 90 at 20, onto track 90
// with 10 of distance to go; the bank comes last.
std::vector<TypedRow> LegOntoNinetyAtBank(char const* bank)
{
    return { { Page::Wind, WindSlot::Track, "0" }, { Page::Wind, WindSlot::TrueAirspeed, "100" }, { Page::Wind, WindSlot::WindTo, "90" },
        { Page::Wind, WindSlot::WindSpeed, "20" }, { Page::Turn, TurnSlot::NextTrack, "90" }, { Page::Turn, TurnSlot::Distance, "10" },
        { Page::Turn, TurnSlot::Bank, bank } };
}

// Nothing worked out from the turn's circle; the time to the turn start is
// that of the whole distance at the ground speed (10 km at 97.98 m/s).
std::vector<ShownRow> NoTurnOnTheCircle()
{
    return { { Page::Turn, TurnSlot::Radius, nullptr }, { Page::Turn, TurnSlot::CalmLead, nullptr }, { Page::Turn, TurnSlot::Lead, nullptr },
        { Page::Turn, TurnSlot::TurnTime, nullptr }, { Page::Turn, TurnSlot::TimeToTurn, "102.1" }, { Page::Turn, TurnSlot::GroundSpeed, "098.0" } };
}

// Track 180 with the wind behind at the airspeed, onto track 90: on the
// next leg that wind blows square across at the full airspeed, and no
// heading holds the next track. The bank still gives the radius.
std::vector<TypedRow> WindAsStrongAsTheAirspeedAcrossTheNextLeg()
{
    return { { Page::Wind, WindSlot::Track, "180" }, { Page::Wind, WindSlot::TrueAirspeed, "100" }, { Page::Wind, WindSlot::WindTo, "180" },
        { Page::Wind, WindSlot::WindSpeed, "100" }, { Page::Turn, TurnSlot::NextTrack, "90" }, { Page::Turn, TurnSlot::Bank, "30" } };
}

std::vector<ShownRow> NoTurnOntoTheNextTrack()
{
    return { { Page::Wind, WindSlot::Heading, "180.0" }, { Page::Wind, WindSlot::GroundSpeed, "200.0" }, { Page::Turn, TurnSlot::CalmLead, nullptr },
        { Page::Turn, TurnSlot::Lead, nullptr }, { Page::Turn, TurnSlot::TurnTime, nullptr } };
}

INSTANTIATE_TEST_SUITE_P(Keypad, PossibleAnswers,
    ::testing::Values(PossibleAnswer { "BankBeyondARightAngle", metresPerSecond, LegOntoNinetyAtBank("150"), NoTurnOnTheCircle() },
        PossibleAnswer { "BankOfARightAngle", metresPerSecond, LegOntoNinetyAtBank("90"), NoTurnOnTheCircle() },
        PossibleAnswer { "NoBank", metresPerSecond, LegOntoNinetyAtBank("0"), NoTurnOnTheCircle() },
        // 100² / (tan 60° × 9.81) = 588.6 m.
        PossibleAnswer { "BankOfSixty", metresPerSecond, LegOntoNinetyAtBank("60"), { { Page::Turn, TurnSlot::Radius, "000.6" } } },
        PossibleAnswer { "NegativeRadius", metresPerSecond,
            { { Page::Wind, WindSlot::Track, "0" }, { Page::Wind, WindSlot::TrueAirspeed, "100" }, { Page::Wind, WindSlot::WindTo, "90" },
                { Page::Wind, WindSlot::WindSpeed, "20" }, { Page::Turn, TurnSlot::NextTrack, "90" }, { Page::Turn, TurnSlot::Radius, "-2" } },
            { { Page::Turn, TurnSlot::Radius, "-002.0" }, { Page::Turn, TurnSlot::Bank, nullptr }, { Page::Turn, TurnSlot::CalmLead, nullptr },
                { Page::Turn, TurnSlot::Lead, nullptr }, { Page::Turn, TurnSlot::TurnTime, nullptr } } },
        // 150 m/s against the nose at 100 m/s: the aircraft goes backwards,
        // and no heading makes good track 0 at all.
        PossibleAnswer { "HeadwindStrongerThanTheAirspeed", metresPerSecond,
            { { Page::Wind, WindSlot::Track, "0" }, { Page::Wind, WindSlot::TrueAirspeed, "100" }, { Page::Wind, WindSlot::WindTo, "180" },
                { Page::Wind, WindSlot::WindSpeed, "150" }, { Page::Turn, TurnSlot::Distance, "10" } },
            { { Page::Wind, WindSlot::WindAngle, "180.0" }, { Page::Wind, WindSlot::Heading, nullptr }, { Page::Wind, WindSlot::GroundSpeed, nullptr },
                { Page::Wind, WindSlot::Drift, nullptr }, { Page::Turn, TurnSlot::Heading, nullptr }, { Page::Turn, TurnSlot::GroundSpeed, nullptr },
                { Page::Turn, TurnSlot::TimeToTurn, nullptr } } },
        // The same with a tailwind: the aircraft flies it, faster.
        PossibleAnswer { "TailwindStrongerThanTheAirspeed", metresPerSecond,
            { { Page::Wind, WindSlot::Track, "0" }, { Page::Wind, WindSlot::TrueAirspeed, "100" }, { Page::Wind, WindSlot::WindTo, "0" },
                { Page::Wind, WindSlot::WindSpeed, "150" } },
            { { Page::Wind, WindSlot::Heading, "000.0" }, { Page::Wind, WindSlot::GroundSpeed, "250.0" } } },
        // The wind as strong as the airspeed square across track 0: only
        // by heading straight into it would the aircraft hold the track,
        // and then it would stand still.
        PossibleAnswer { "CrossWindAsStrongAsTheAirspeed", knots,
            { { Page::Wind, WindSlot::Track, "0" }, { Page::Wind, WindSlot::TrueAirspeed, "100" }, { Page::Wind, WindSlot::WindTo, "270" },
                { Page::Wind, WindSlot::WindSpeed, "100" } },
            { { Page::Wind, WindSlot::Drift, nullptr }, { Page::Wind, WindSlot::Heading, nullptr }, { Page::Wind, WindSlot::GroundSpeed, nullptr } } },
        PossibleAnswer { "NextLegCrossWindAsStrongAsTheAirspeedInKnots", knots, WindAsStrongAsTheAirspeedAcrossTheNextLeg(), NoTurnOntoTheNextTrack() },
        PossibleAnswer { "NextLegCrossWindAsStrongAsTheAirspeedInMetresPerSecond", metresPerSecond, WindAsStrongAsTheAirspeedAcrossTheNextLeg(),
            NoTurnOntoTheNextTrack() },
        PossibleAnswer { "NextLegCrossWindAsStrongAsTheAirspeedInKilometresPerHour", kilometresPerHour,
            WindAsStrongAsTheAirspeedAcrossTheNextLeg(), NoTurnOntoTheNextTrack() },
        // A lead past the turn point's distance leaves no time to count down.
        PossibleAnswer { "TurnStartAlreadyBehind", metresPerSecond,
            { { Page::Wind, WindSlot::TrueAirspeed, "100" }, { Page::Wind, WindSlot::WindTo, "90" }, { Page::Wind, WindSlot::WindSpeed, "0" },
                { Page::Wind, WindSlot::WindAngle, "90" }, { Page::Turn, TurnSlot::GroundSpeed, "100" }, { Page::Turn, TurnSlot::Heading, "0" },
                { Page::Turn, TurnSlot::NextTrack, "90" }, { Page::Turn, TurnSlot::Radius, "2" }, { Page::Turn, TurnSlot::Distance, "1.5" } },
            { { Page::Turn, TurnSlot::Lead, "002.0" }, { Page::Turn, TurnSlot::TimeToTurn, nullptr } } },
        // Zero has no sign: a variation of -0.04 and a drift of -0.04.
        PossibleAnswer { "ZeroWithoutASign", metresPerSecond,
            { { Page::Wind, WindSlot::MagneticVariation, "-.04" }, { Page::Wind, WindSlot::Track, ".02" }, { Page::Wind, WindSlot::Heading, ".06" } },
            { { Page::Wind, WindSlot::MagneticVariation, "000.0" }, { Page::Wind, WindSlot::Drift, "000.0" } } },
        // Airspeed 100 and ground speed 110 along track 0 with no drift: a
        // wind straight along the track, toward 360, at a wind angle of a
        // whole turn, which is none.
        PossibleAnswer { "WholeTurnWindAngle", metresPerSecond,
            { { Page::Wind, WindSlot::Track, "0" }, { Page::Wind, WindSlot::TrueAirspeed, "100" }, { Page::Wind, WindSlot::GroundSpeed, "110" },
                { Page::Wind, WindSlot::Drift, "0" } },
            { { Page::Wind, WindSlot::WindTo, "360.0" }, { Page::Wind, WindSlot::WindAngle, "000.0" }, { Page::Wind, WindSlot::WindSpeed, "010.0" } } }),
    [](auto const& info) { return std::string(info.param.name); });

using NavigatorTest = Navigator;

// The airspeed and the wind are typed on the other page; the turn page
// follows at once, without anything else being typed there.
TEST_F(NavigatorTest, TheTurnFollowsANewAirspeedAndANewWindAtOnce)
{
    UseKilometresPerHourAndMetres();
    FlyLeg(0, 400, 270, 80);
    TurnOnto(90, 30);
    ASSERT_EQ(shown(TurnSlot::Radius), "2179.8");

    OnWindPage();
    enterWind(WindSlot::TrueAirspeed, "300");
    EXPECT_EQ(shown(TurnSlot::Radius), "1226.1");
    ExpectAgreesWith(FlyAtBank({ 0, 90, Kmh(300), { 270, Kmh(80) } }, 30));

    enterWind(WindSlot::WindSpeed, "40");
    ExpectAgreesWith(FlyAtBank({ 0, 90, Kmh(300), { 270, Kmh(40) } }, 30));
}

// The bank, radius and time belong to the air mass: a 100 km/h headwind
// slows the ground speed to 700 km/h but leaves the radius that of 800.
TEST_F(NavigatorTest, TheRadiusIsThatOfTheAirspeedNotTheGroundSpeed)
{
    UseKilometresPerHourAndMetres();
    FlyLeg(0, 800, 180, 100);
    ASSERT_EQ(wind().text(WindSlot::GroundSpeed), "700.0");
    OnTurnPage();
    enterTurn(TurnSlot::Radius, "2000");
    // atan(222.2² / (2000 × 9.81)) = 68.3°, not the 62.6° of 700 km/h.
    EXPECT_EQ(shown(TurnSlot::Bank), "068.3");
}

// Ground speed and airspeed 100 m/s in calm air, radius 2000, heading 0 onto
// 90: with no wind the lead with wind is the calm-air lead.
TEST_F(NavigatorTest, TheCalmQuarterTurn)
{
    UseMetresPerSecondAndMetres();
    OnWindPage();
    enterWind(WindSlot::TrueAirspeed, "100");
    enterWind(WindSlot::WindTo, "90");
    enterWind(WindSlot::WindSpeed, "0");
    OnTurnPage();
    enterTurn(TurnSlot::GroundSpeed, "100");
    enterTurn(TurnSlot::Heading, "0");
    enterTurn(TurnSlot::NextTrack, "90");
    enterTurn(TurnSlot::Radius, "2000");

    EXPECT_EQ(shown(TurnSlot::Bank), "027.0");
    EXPECT_EQ(shown(TurnSlot::CalmLead), "2000.0");
    EXPECT_EQ(shown(TurnSlot::Lead), "2000.0");
    EXPECT_EQ(shown(TurnSlot::TurnTime), "031.4");
    ASSERT_TRUE(turn().nextOverflyValid);
    EXPECT_NEAR(turn().nextOverfly, 2000, 1e-6);
    ASSERT_TRUE(turn().nextHeadingValid);
    EXPECT_NEAR(turn().nextHeading, 90, 1e-9);
}

// Track 90, heading 80, airspeed 400 and ground speed 394 km/h: the ground
// vector less the air vector is a wind toward 179.9° at 69.5 km/h.
TEST_F(NavigatorTest, TheWindFoundFromTheTwoSpeeds)
{
    UseKilometresPerHourAndMetres();
    OnWindPage();
    enterWind(WindSlot::Track, "90");
    enterWind(WindSlot::Heading, "80");
    enterWind(WindSlot::TrueAirspeed, "400");
    enterWind(WindSlot::GroundSpeed, "394");
    EXPECT_EQ(wind().text(WindSlot::WindTo), "179.9");
    EXPECT_EQ(wind().text(WindSlot::WindSpeed), "069.5");
    EXPECT_EQ(wind().text(WindSlot::WindFrom), "359.9");
}

// Heading, airspeed and wind give track and ground speed; track, ground
// speed and wind give the heading and airspeed to fly (m/s).
TEST_F(NavigatorTest, TheTwoVectorSolutions)
{
    UseMetresPerSecondAndMetres();
    OnWindPage();
    enterWind(WindSlot::Heading, "10");
    enterWind(WindSlot::TrueAirspeed, "100");
    enterWind(WindSlot::WindTo, "100");
    enterWind(WindSlot::WindSpeed, "20");
    EXPECT_NEAR(wind().displayValue(WindSlot::Track), 21.31, 0.005);
    EXPECT_NEAR(wind().displayValue(WindSlot::GroundSpeed), 101.98, 0.005);
    EXPECT_EQ(wind().state(WindSlot::Track), SlotState::Computed);

    answerNext(ui::MessageBoxResult::Yes);
    command(Command::newCalculation);
    enterWind(WindSlot::Track, "10");
    enterWind(WindSlot::GroundSpeed, "100");
    enterWind(WindSlot::WindTo, "100");
    enterWind(WindSlot::WindSpeed, "20");
    EXPECT_NEAR(wind().displayValue(WindSlot::Heading), 358.69, 0.005);
    EXPECT_NEAR(wind().displayValue(WindSlot::TrueAirspeed), 101.98, 0.005);
    EXPECT_EQ(wind().state(WindSlot::Heading), SlotState::Computed);
    // The heading reached the turn page as well.
    EXPECT_EQ(turn().text(TurnSlot::Heading), "358.7");
}

// Turns of every size and direction, in winds up to half the airspeed from
// every side, typed as whole numbers: what the calculator shows is what the
// simulated turn gives, to a tenth of the last digit shown.
TEST_F(NavigatorTest, RandomTurnsAgreeWithTheTurnFlown)
{
    UseKilometresPerHourAndMetres();
    std::mt19937 random(20240611);
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int turnNumber = 0; turnNumber < 300; ++turnNumber) {
        int track = between(0, 359);
        int airspeed = between(150, 900);
        int windTo = between(0, 359);
        int windSpeed = between(0, airspeed / 2);
        // Away from straight ahead and straight back, where there is no
        // turn point to lead.
        int change = between(20, 160) * (between(0, 1) == 0 ? -1 : 1);
        int nextTrack = (track + change + 360) % 360;
        int bank = between(10, 45);
        SCOPED_TRACE("turn " + std::to_string(turnNumber) + ": track " + std::to_string(track) + " onto " + std::to_string(nextTrack)
            + ", airspeed " + std::to_string(airspeed) + ", wind to " + std::to_string(windTo) + " at " + std::to_string(windSpeed)
            + ", bank " + std::to_string(bank));

        FlyLeg(track, airspeed, windTo, windSpeed);
        TurnOnto(nextTrack, bank);
        ExpectAgreesWith(FlyAtBank({ double(track), double(nextTrack), Kmh(airspeed), { double(windTo), Kmh(windSpeed) } }, bank));
        if (HasFailure())
            return;
    }
}

}
}
