// The flight sheet's answers against the standard atmosphere and the pitot
// relation as published, written here from their textbook form with the
// ratio of specific heats as a symbol (ICAO Doc 7488/3, Manual of the ICAO
// Standard Atmosphere; the isentropic impact pressure of subsonic flow and
// its calibrated airspeed, as in any aerodynamics text), and against worked
// examples of flight computers.

#include "SheetPair.h"

#include <sheets/FlightSheet.h>
#include <sheets/FlightSolver.h>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace Kestrom::Testing {
namespace {

using namespace FlightSlot;

// --- The oracle -------------------------------------------------------------

namespace Isa {
constexpr double g0 = 9.80665;
constexpr double R = 287.05287;
constexpr double gamma = 1.4;
constexpr double T0 = 288.15;
constexpr double p0 = 101325.0;
constexpr double lapse = -0.0065; // dT/dH in the troposphere, K/m
constexpr double H11 = 11000.0;

double T(double H) { return H <= H11 ? T0 + lapse * H : T0 + lapse * H11; }

// p = p_b (T/T_b)^(−g0/(β R)) in a layer with a gradient β, and
// p = p_b exp(−g0 (H − H_b)/(R T)) in an isothermal one.
double p(double H)
{
    if (H <= H11)
        return p0 * std::pow(T(H) / T0, -g0 / (lapse * R));
    double const p11 = p0 * std::pow(T(H11) / T0, -g0 / (lapse * R));
    return p11 * std::exp(-g0 * (H - H11) / (R * T(H11)));
}

double rho(double H) { return p(H) / (R * T(H)); }
double a(double kelvin) { return std::sqrt(gamma * R * kelvin); }
}

// Impact pressure of a Mach number: q = p [(1 + (γ−1)/2 M²)^(γ/(γ−1)) − 1].
double ImpactPressure(double mach, double pressure)
{
    using namespace Isa;
    return pressure * (std::pow(1 + (gamma - 1) / 2 * mach * mach, gamma / (gamma - 1)) - 1);
}

// The calibrated airspeed is the speed that gives the same impact pressure
// at sea level: CAS = a0 √(2/(γ−1) [(q/p0 + 1)^((γ−1)/γ) − 1]).
double CalibratedOfImpact(double q)
{
    using namespace Isa;
    return a(T0) * std::sqrt(2 / (gamma - 1) * (std::pow(q / p0 + 1, (gamma - 1) / gamma) - 1));
}

// The true airspeed straight from the pitot relation in the air's own
// pressure and density: TAS = √(2γ/(γ−1) · p/ρ · [(q/p + 1)^((γ−1)/γ) − 1]).
double TrueOfImpact(double q, double pressure, double density)
{
    using namespace Isa;
    return std::sqrt(2 * gamma / (gamma - 1) * pressure / density * (std::pow(q / pressure + 1, (gamma - 1) / gamma) - 1));
}

// The sea-level impact pressure of a calibrated airspeed.
double ImpactOfCalibrated(double cas) { return ImpactPressure(cas / Isa::a(Isa::T0), Isa::p0); }

double MachOfImpact(double q, double pressure)
{
    using namespace Isa;
    return std::sqrt(2 / (gamma - 1) * (std::pow(q / pressure + 1, (gamma - 1) / gamma) - 1));
}

// The height of a density, found by bisection over the oracle's own density.
double HeightOfDensity(double density)
{
    double low = -5000.0, high = 20000.0;
    for (int i = 0; i < 200; ++i) {
        double mid = (low + high) / 2;
        (Isa::rho(mid) > density ? low : high) = mid;
    }
    return (low + high) / 2;
}

// --- The sheet ---------------------------------------------------------------

struct Flight {
    FlightSheet sheet;

    explicit Flight(UnitChoice units = { SpeedUnit::MetresPerSecond, WindUnit::MetresPerSecond, DistanceUnit::Metres, TimeUnit::Seconds })
    {
        sheet.units = units;
    }

    Flight& Enter(int slot, double value)
    {
        sheet.SetSlot(slot, value, SlotState::Entered, ValueUnits::Display, Propagate::Yes);
        return *this;
    }

    std::optional<double> Value(int slot) const
    {
        if (!sheet.isKnown(slot))
            return std::nullopt;
        EXPECT_TRUE(std::isfinite(sheet.displayValue(slot)));
        return sheet.displayValue(slot);
    }
};

struct AirCase {
    double height;    // pressure altitude, m
    double kmh;       // calibrated airspeed
    double deviation; // from the standard temperature, K
};

std::vector<AirCase> AirTable()
{
    std::vector<AirCase> cases;
    for (double height : { 0.0, 1000.0, 3000.0, 5000.0, 8000.0, 10000.0, 11000.0, 12000.0 })
        for (double kmh : { 100.0, 250.0, 400.0, 550.0, 700.0, 850.0, 950.0 })
            for (double deviation : { -20.0, 0.0, 15.0 })
                cases.push_back({ height, kmh, deviation });
    return cases;
}

// From sea level to 12,000 m and 100 to 950 km/h: the Mach number and the
// true airspeed of the indicated one, the indicated speed back from the
// true one, and empty rows wherever the flow would be supersonic.
TEST(FlightAirspeed, IndicatedAndTrueAirspeedMatchThePitotRelation)
{
    int subsonic = 0, supersonic = 0;
    for (AirCase const& c : AirTable()) {
        SCOPED_TRACE(testing::Message() << c.height << " m, " << c.kmh << " km/h, ISA" << std::showpos << c.deviation);
        double const cas = c.kmh / 3.6;
        double const kelvin = Isa::T(c.height) + c.deviation;
        double const q = ImpactOfCalibrated(cas);
        double const mach = MachOfImpact(q, Isa::p(c.height));
        double const expectedTas = TrueOfImpact(q, Isa::p(c.height), Isa::p(c.height) / (Isa::R * kelvin));

        Flight forward;
        forward.Enter(PressureAltitude, c.height).Enter(Temperature, kelvin - 273.15).Enter(IndicatedAirspeed, cas);
        Flight backward;
        backward.Enter(PressureAltitude, c.height).Enter(Temperature, kelvin - 273.15);
        if (mach < 1.0 && cas < Isa::a(Isa::T0)) {
            ++subsonic;
            ASSERT_TRUE(forward.Value(Mach));
            EXPECT_NEAR(*forward.Value(Mach), mach, 1e-9);
            EXPECT_NEAR(*forward.Value(TrueAirspeed), expectedTas, 1e-7);
            backward.Enter(TrueAirspeed, expectedTas);
            EXPECT_NEAR(*backward.Value(IndicatedAirspeed), cas, 1e-7);
            EXPECT_NEAR(*backward.Value(Mach), mach, 1e-9);
        } else {
            ++supersonic;
            EXPECT_FALSE(forward.Value(Mach));
            EXPECT_FALSE(forward.Value(TrueAirspeed));
        }
    }
    // The table reaches past the subsonic relation at the top.
    EXPECT_GT(subsonic, 100);
    EXPECT_GT(supersonic, 0);
}

// Density altitude: the standard height of the same density.
TEST(FlightAltitude, DensityAltitudeIsTheStandardHeightOfTheSameDensity)
{
    for (double height : { 0.0, 1500.0, 4000.0, 9000.0, 11000.0, 12000.0 }) {
        for (double deviation : { -30.0, 0.0, 10.0, 30.0 }) {
            SCOPED_TRACE(testing::Message() << height << " m, ISA" << std::showpos << deviation);
            double const kelvin = Isa::T(height) + deviation;
            Flight flight;
            flight.Enter(PressureAltitude, height).Enter(Temperature, kelvin - 273.15);
            double const expected = HeightOfDensity(Isa::p(height) / (Isa::R * kelvin));
            ASSERT_TRUE(flight.Value(DensityAltitude));
            EXPECT_NEAR(*flight.Value(DensityAltitude), expected, 1e-6);
            if (deviation == 0.0) {
                EXPECT_NEAR(*flight.Value(DensityAltitude), height, 1e-6);
            }
        }
    }
}

// Values of the standard atmosphere's tables (ICAO Doc 7488/3): the speed
// of sound at sea level and at the tropopause, the pressure at 5,000 m and
// at 11,000 m, read back through a standard day's Mach number and true
// airspeed.
TEST(FlightAirspeed, StandardDayMatchesTheTablesOfTheStandardAtmosphere)
{
    // At sea level on a standard day the calibrated speed is the true one;
    // Mach 0.5 there is half of 340.294 m/s.
    Flight seaLevel;
    seaLevel.Enter(PressureAltitude, 0).Enter(Temperature, 15).Enter(Mach, 0.5);
    EXPECT_NEAR(*seaLevel.Value(TrueAirspeed), 170.147, 0.001);
    EXPECT_NEAR(*seaLevel.Value(IndicatedAirspeed), 170.147, 0.001);

    // At 11,000 m (216.65 K, 22,632 Pa) Mach 0.8 is 0.8 × 295.070 m/s, and
    // its calibrated airspeed follows from the tabled pressure.
    Flight tropopause;
    tropopause.Enter(PressureAltitude, 11000).Enter(Temperature, -56.5).Enter(Mach, 0.8);
    EXPECT_NEAR(*tropopause.Value(TrueAirspeed), 0.8 * 295.070, 0.001);
    double const tabledCas = CalibratedOfImpact(ImpactPressure(0.8, 22632.0));
    EXPECT_NEAR(*tropopause.Value(IndicatedAirspeed), tabledCas, 0.01);

    Flight fiveKm;
    fiveKm.Enter(PressureAltitude, 5000).Enter(Mach, 0.6);
    EXPECT_NEAR(*fiveKm.Value(IndicatedAirspeed), CalibratedOfImpact(ImpactPressure(0.6, 54019.9)), 0.01);
}

// The navigator's shortcut for a Mach number in knots, as the Wikipedia
// article "True airspeed" gives it: TAS = 38.967854 · M · √T, T in kelvin
// (661.47 kt, the speed of sound at 15 °C, over √288.15).
TEST(FlightAirspeed, MachNumberInKnotsMatchesTheNavigatorsShortcut)
{
    for (double mach : { 0.3, 0.62, 0.78, 0.85 }) {
        for (double celsius : { 15.0, -20.0, -56.5 }) {
            Flight flight({ SpeedUnit::Knots, WindUnit::Knots, DistanceUnit::NauticalMiles, TimeUnit::Minutes });
            flight.Enter(Temperature, celsius).Enter(Mach, mach);
            EXPECT_NEAR(*flight.Value(TrueAirspeed), 38.967854 * mach * std::sqrt(celsius + 273.15), 0.01) << mach << " " << celsius;
        }
    }
}

// True altitude: the height above the field, scaled by the absolute
// temperature over the standard one at the indicated altitude.
TEST(FlightAltitude, TrueAltitudeCorrectsTheHeightAboveTheFieldForTemperature)
{
    struct Case {
        double indicated, celsius, field;
    };
    for (Case c : { Case { 3000, -20, 500 }, Case { 3000, 20, 0 }, Case { 9000, -60, 1200 }, Case { 500, 15, 500 } }) {
        Flight flight;
        flight.Enter(IndicatedAltitude, c.indicated).Enter(Temperature, c.celsius).Enter(FieldElevation, c.field);
        double const expected = c.field + (c.indicated - c.field) * (c.celsius + 273.15) / Isa::T(c.indicated);
        EXPECT_NEAR(*flight.Value(TrueAltitude), expected, 1e-9) << c.indicated << " " << c.celsius << " " << c.field;
    }
}

// The jungaro.com flight-computer guide (exercise 1, true altitude): QNH
// altitude 6,000 ft at +10 °C reads 6,160 ft on the disc, set against a
// pressure altitude of 6,081 ft; the calculator takes the standard
// temperature at the indicated altitude and lands within the disc's
// reading, in feet as a crew counting nautical miles types it.
TEST(FlightAltitude, PublishedTrueAltitudeExample)
{
    Flight flight({ SpeedUnit::Knots, WindUnit::Knots, DistanceUnit::NauticalMiles, TimeUnit::Minutes });
    flight.Enter(IndicatedAltitude, 6000).Enter(Temperature, 10).Enter(FieldElevation, 0);
    EXPECT_NEAR(*flight.Value(TrueAltitude), 6160, 15);
}

// Time, speed and distance, any two of them; fuel, its hourly use and the
// time, any two of them; the endurance of the fuel on board and, with the
// ground speed, the range.
TEST(FlightLeg, TimeSpeedDistanceAndFuelTables)
{
    struct Entry {
        int slot;
        double value;
    };
    struct Case {
        char const* name;
        UnitChoice units;
        std::vector<Entry> typed;
        std::vector<Entry> expected;
    };
    UnitChoice const metric { SpeedUnit::KilometresPerHour, WindUnit::KilometresPerHour, DistanceUnit::Kilometres, TimeUnit::Minutes };
    UnitChoice const nautical { SpeedUnit::Knots, WindUnit::Knots, DistanceUnit::NauticalMiles, TimeUnit::Minutes };
    UnitChoice const hours { SpeedUnit::KilometresPerHour, WindUnit::KilometresPerHour, DistanceUnit::Kilometres, TimeUnit::Hours };
    std::vector<Case> const cases {
        { "time of a leg", metric, { { Distance, 150 }, { GroundSpeed, 600 } }, { { Time, 15 } } },
        { "ground speed of a timed leg", metric, { { Distance, 150 }, { Time, 12 } }, { { GroundSpeed, 750 } } },
        { "distance flown", metric, { { GroundSpeed, 480 }, { Time, 45 } }, { { Distance, 360 } } },
        // phone-e6b.com sample problems 2 and 3: 60 NM at 80 kt take 45 min,
        // and 6.8 gallons an hour burn 5.1 gallons in them.
        { "phone-e6b sample", nautical, { { Distance, 60 }, { GroundSpeed, 80 }, { Consumption, 6.8 } }, { { Time, 45 }, { Fuel, 5.1 } } },
        { "fuel used", hours, { { Consumption, 2400 }, { Time, 1.5 } }, { { Fuel, 3600 } } },
        { "endurance and range", hours, { { Fuel, 6000 }, { Consumption, 2400 }, { GroundSpeed, 800 } }, { { Time, 2.5 }, { Distance, 2000 } } },
        { "hourly use of fuel burnt", hours, { { Fuel, 900 }, { Time, 0.75 } }, { { Consumption, 1200 } } },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Flight flight(c.units);
        for (Entry e : c.typed)
            flight.Enter(e.slot, e.value);
        for (Entry e : c.expected) {
            ASSERT_TRUE(flight.Value(e.slot)) << "slot " << e.slot;
            EXPECT_NEAR(*flight.Value(e.slot), e.value, 1e-9) << "slot " << e.slot;
            ASSERT_TRUE(flight.sheet.derivation(e.slot).IsFound());
        }
    }
}

// What cannot be leaves its rows empty, never a number that is not finite.
TEST(FlightSheetBadInput, ImpossibleCombinationsLeaveRowsEmpty)
{
    Flight belowAbsoluteZero;
    belowAbsoluteZero.Enter(PressureAltitude, 3000).Enter(Temperature, -300).Enter(IndicatedAirspeed, 100).Enter(IndicatedAltitude, 3000).Enter(FieldElevation, 0);
    EXPECT_TRUE(belowAbsoluteZero.Value(Mach)); // needs no temperature
    EXPECT_FALSE(belowAbsoluteZero.Value(TrueAirspeed));
    EXPECT_FALSE(belowAbsoluteZero.Value(DensityAltitude));
    EXPECT_FALSE(belowAbsoluteZero.Value(TrueAltitude));

    Flight pastMachOne;
    pastMachOne.Enter(PressureAltitude, 10000).Enter(Temperature, -50).Enter(Mach, 1.2);
    EXPECT_FALSE(pastMachOne.Value(IndicatedAirspeed));
    EXPECT_FALSE(pastMachOne.Value(TrueAirspeed));

    Flight tooFastIndicated;
    tooFastIndicated.Enter(PressureAltitude, 0).Enter(IndicatedAirspeed, 400);
    EXPECT_FALSE(tooFastIndicated.Value(Mach));

    Flight aboveTheModel;
    aboveTheModel.Enter(PressureAltitude, 25000).Enter(Temperature, -50).Enter(IndicatedAirspeed, 100);
    EXPECT_FALSE(aboveTheModel.Value(Mach));
    EXPECT_FALSE(aboveTheModel.Value(DensityAltitude));

    Flight noTime;
    noTime.Enter(Distance, 100).Enter(Time, 0).Enter(Fuel, 50);
    EXPECT_FALSE(noTime.Value(GroundSpeed));
    EXPECT_FALSE(noTime.Value(Consumption));

    Flight standingStill;
    standingStill.Enter(Distance, 100).Enter(GroundSpeed, 0).Enter(Fuel, 50).Enter(Consumption, 0);
    EXPECT_FALSE(standingStill.Value(Time));

    for (Flight const* flight : { &belowAbsoluteZero, &pastMachOne, &tooFastIndicated, &aboveTheModel, &noTime, &standingStill })
        for (int slot = 0; slot < FlightSheet::slotCount; ++slot)
            EXPECT_TRUE(std::isfinite(flight->sheet.internalValue(slot)));
}

// Each derived row knows its rule and the rows it read, as they showed.
TEST(FlightSheetDerivation, DerivedRowsRecordTheirRuleAndInputs)
{
    Flight flight;
    flight.Enter(PressureAltitude, 3000).Enter(Temperature, 0).Enter(IndicatedAirspeed, 100);
    Derivation const& mach = flight.sheet.derivation(Mach);
    ASSERT_TRUE(mach.IsFound());
    EXPECT_EQ(mach.rule()->name, "flight.1.machOfIndicated");
    ASSERT_EQ(mach.inputs().size(), 2u);
    EXPECT_EQ(mach.inputs()[0].symbol, "Vпр");
    EXPECT_EQ(mach.inputs()[0].displayValue, 100.0);
    EXPECT_EQ(mach.inputs()[1].caption, "Баром. высота");
    Derivation const& tas = flight.sheet.derivation(TrueAirspeed);
    ASSERT_TRUE(tas.IsFound());
    EXPECT_EQ(tas.inputs()[0].symbol, "М");
    EXPECT_EQ(tas.inputs()[1].symbol, "t");
    EXPECT_EQ(tas.inputs()[1].unit, "°C");
    EXPECT_FALSE(flight.sheet.derivation(IndicatedAirspeed).IsFound());
    EXPECT_FALSE(flight.sheet.derivation(Fuel).IsFound());
}

// Altitudes are in feet while distances are in nautical miles.
TEST(FlightSheetUnits, AltitudeInFeetWithNauticalMiles)
{
    Flight flight({ SpeedUnit::Knots, WindUnit::Knots, DistanceUnit::NauticalMiles, TimeUnit::Minutes });
    flight.Enter(PressureAltitude, 10000);
    EXPECT_DOUBLE_EQ(flight.sheet.internalValue(PressureAltitude), 3048.0);
    flight.sheet.units.distanceUnit = DistanceUnit::Kilometres;
    flight.sheet.ReapplyUnits();
    EXPECT_DOUBLE_EQ(flight.sheet.internalValue(PressureAltitude), 10000.0);
}

}
}
