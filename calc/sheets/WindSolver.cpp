#include "WindSolver.h"

#include "Assert.h"
#include "GuardedMath.h"
#include "WindSheet.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

namespace Kestrom {

namespace {

using namespace WindSlot;

// The symbols of the rules, read from the slots: internal values in degrees
// and metres per second; the sines and cosines of angles are taken of the
// radians the slots keep.
struct Triangle {
    WindSheet const& sheet;

    double T() const { return sheet.internalValue(Track); }
    double H() const { return sheet.internalValue(Heading); }
    double V() const { return sheet.internalValue(TrueAirspeed); }
    double W() const { return sheet.internalValue(GroundSpeed); }
    double Dn() const { return sheet.internalValue(WindTo); }
    double Dm() const { return sheet.internalValue(WindFrom); }
    double e() const { return sheet.internalValue(WindAngle); }
    double U() const { return sheet.internalValue(WindSpeed); }
    double d() const { return sheet.internalValue(Drift); }
    double M() const { return sheet.internalValue(MagneticVariation); }

    double sinD() const { return std::sin(sheet.radians(Drift)); }
    double cosD() const { return std::cos(sheet.radians(Drift)); }
    double sinE() const { return std::sin(sheet.radians(WindAngle)); }
    double cosE() const { return std::cos(sheet.radians(WindAngle)); }
    bool driftIsNegative() const { return sheet.radians(Drift) < 0.0; }
};

// The ratio k of the wind's cross-track component (V × sin d) to its
// along-track one (W − V × cos d), evaluated as sin d ÷ (W − cos d × V) × V.
// With the along-track component zero the ratio does not exist, and neither
// rule that needs it derives anything.
std::optional<double> CrossToAlongRatio(Triangle const& t)
{
    auto ratio = Quotient(t.sinD(), t.W() - t.cosD() * t.V());
    if (!ratio)
        return std::nullopt;
    return FiniteOrNothing(*ratio * t.V());
}

std::optional<double> TrackFromWindAngle(Triangle const& t) { return t.Dn() - t.e(); }
std::optional<double> TrackFromHeading(Triangle const& t) { return t.d() + t.H(); }
std::optional<double> HeadingFromTrack(Triangle const& t) { return t.T() - t.d(); }

std::optional<double> AirspeedFromGroundSpeed(Triangle const& t)
{
    return Quotient(t.W() - t.U() * t.cosE(), t.cosD());
}

std::optional<double> GroundSpeedFromAirspeed(Triangle const& t)
{
    return FiniteOrNothing(t.U() * t.cosE() + t.V() * t.cosD());
}

std::optional<double> WindToFromTrack(Triangle const& t) { return t.e() + t.T(); }
std::optional<double> WindToFromVariation(Triangle const& t) { return (t.Dm() - t.M()) + 180.0; }
std::optional<double> WindToOpposite(Triangle const& t) { return t.Dm() + 180.0; }

// The wind direction from drift, airspeeds and track. The angle between
// track and wind is cut to whole degrees toward zero, and the comparison of
// the two speeds alone decides whether the wind blows against the travel.
std::optional<double> WindToFromDrift(Triangle const& t)
{
    auto ratio = CrossToAlongRatio(t);
    if (!ratio)
        return std::nullopt;
    double angle = std::atan(*ratio) * degreesPerRadian;
    double wholeDegrees = std::trunc(std::fabs(angle));
    if (t.driftIsNegative())
        wholeDegrees = -wholeDegrees;
    if (t.W() < t.V())
        return (t.T() - wholeDegrees) + 180.0;
    return ((t.T() + wholeDegrees) + 180.0) + 180.0;
}

std::optional<double> WindAngleFromTrack(Triangle const& t) { return t.Dn() - t.T(); }

std::optional<double> WindSpeedFromAlongTrack(Triangle const& t)
{
    return Quotient(t.W() - t.V() * t.cosD(), t.cosE());
}

std::optional<double> WindSpeedFromCrossTrack(Triangle const& t)
{
    auto ratio = CrossToAlongRatio(t);
    if (!ratio)
        return std::nullopt;
    return Quotient(t.V() * t.sinD(), std::sin(std::atan(*ratio)));
}

std::optional<double> DriftFromHeading(Triangle const& t) { return t.T() - t.H(); }

// Outside -1 < q < 1 the wind is too strong for the airspeed at that angle
// and the triangle has no solution.
std::optional<double> DriftFromWind(Triangle const& t)
{
    auto sineOverAirspeed = Quotient(t.sinE(), t.V());
    if (!sineOverAirspeed)
        return std::nullopt;
    double q = *sineOverAirspeed * t.U();
    if (!(q < 1.0 && q > -1.0))
        return std::nullopt;
    return std::asin(q) * degreesPerRadian;
}

std::optional<double> WindFromWithVariation(Triangle const& t) { return (t.M() + t.Dn()) - 180.0; }
std::optional<double> WindFromOpposite(Triangle const& t) { return t.Dn() - 180.0; }

using SlotMask = std::uint16_t;

constexpr SlotMask Needs(std::initializer_list<int> slots)
{
    SlotMask mask = 0;
    for (int slot : slots)
        mask |= static_cast<SlotMask>(1u << slot);
    return mask;
}

struct WindRule {
    int target;
    SlotMask needs;
    std::optional<double> (*derive)(Triangle const&);
};

// The order decides which rule fills a slot when several could: rule 7 (with
// the variation) stands before rule 8, rule 15 before rule 16, and the drift
// from track and heading (13) before the drift from the wind (14).
constexpr std::array<WindRule, 16> windRules { {
    { Track, Needs({ WindTo, WindAngle }), TrackFromWindAngle },                             // 1
    { Track, Needs({ Heading, Drift }), TrackFromHeading },                                  // 2
    { Heading, Needs({ Track, Drift }), HeadingFromTrack },                                  // 3
    { TrueAirspeed, Needs({ GroundSpeed, WindSpeed, WindAngle, Drift }), AirspeedFromGroundSpeed }, // 4
    { GroundSpeed, Needs({ TrueAirspeed, Drift, WindSpeed, WindAngle }), GroundSpeedFromAirspeed }, // 5
    { WindTo, Needs({ Track, WindAngle }), WindToFromTrack },                                // 6
    { WindTo, Needs({ WindFrom, MagneticVariation }), WindToFromVariation },                 // 7
    { WindTo, Needs({ WindFrom }), WindToOpposite },                                         // 8
    { WindTo, Needs({ Drift, TrueAirspeed, GroundSpeed, Track }), WindToFromDrift },         // 9
    { WindAngle, Needs({ WindTo, Track }), WindAngleFromTrack },                             // 10
    { WindSpeed, Needs({ GroundSpeed, TrueAirspeed, Drift, WindAngle }), WindSpeedFromAlongTrack }, // 11
    { WindSpeed, Needs({ Drift, TrueAirspeed, GroundSpeed }), WindSpeedFromCrossTrack },     // 12
    { Drift, Needs({ Track, Heading }), DriftFromHeading },                                  // 13
    { Drift, Needs({ WindSpeed, WindAngle, TrueAirspeed }), DriftFromWind },                 // 14
    { WindFrom, Needs({ WindTo, MagneticVariation }), WindFromWithVariation },               // 15
    { WindFrom, Needs({ WindTo }), WindFromOpposite },                                       // 16
} };

SlotMask KnownSlots(WindSheet const& sheet)
{
    SlotMask mask = 0;
    for (int slot = 0; slot < WindSheet::slotCount; ++slot) {
        if (sheet.isKnown(slot))
            mask |= static_cast<SlotMask>(1u << slot);
    }
    return mask;
}

// Runs one rule; true when it stored a value.
bool ApplyRule(WindSheet& sheet, WindRule const& rule)
{
    if (sheet.isKnown(rule.target))
        return false;
    SlotMask known = KnownSlots(sheet);
    if ((known & rule.needs) != rule.needs)
        return false;
    auto value = rule.derive(Triangle { sheet });
    if (!value)
        return false;
    // The store hands a derived track, heading or ground speed to the turn
    // sheet at once. It refuses a value it cannot hold, so the state tells
    // whether the rule fired.
    sheet.SetSlot(rule.target, *value, SlotState::Computed, ValueUnits::Internal, Propagate::Yes);
    return sheet.isKnown(rule.target);
}

bool RunPass(WindSheet& sheet)
{
    bool anyFired = false;
    for (auto const& rule : windRules) {
        if (ApplyRule(sheet, rule))
            anyFired = true;
    }
    return anyFired;
}

}

void SolveWind(WindSheet& sheet)
{
    // A solve's own stores never start another solve of the same sheet; a
    // nested one would mean the hand-over went round in a circle.
    SHEETS_VERIFY(!sheet.m_solving);
    sheet.m_solving = true;

    sheet.DiscardComputedSlots();
    // Each firing turns an Empty slot into a Computed one, so the loop ends
    // after at most ten firing passes.
    while (RunPass(sheet)) { }
    UpdateArrows(sheet);

    sheet.m_solving = false;
}

}
