#include "WindSolver.h"

#include "base/Assert.h"
#include "GuardedMath.h"
#include "TurnSheet.h"
#include "TurnSolver.h"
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
};

// The length of a vector. Squares, a sum and a square root are rounded
// exactly by every platform's arithmetic, so the browser's build finds the
// same last digit as the desktop's; the libraries' hypot differ in it. Speeds
// typed on the keypad are far from the range where a square overflows.
double LengthOf(double x, double y) { return std::sqrt(x * x + y * y); }

// The wind vector in the frame of the track: along it (W − V × cos d) and
// across it to the right (V × sin d). The ground vector lies along the track
// with length W, the air vector d to its left with length V, and the wind is
// what closes the triangle.
struct TrackFrameWind {
    double along;
    double across;
};

TrackFrameWind WindAgainstTrack(Triangle const& t)
{
    return { t.W() - t.V() * t.cosD(), t.V() * t.sinD() };
}

std::optional<double> TrackFromWindAngle(Triangle const& t) { return t.Dn() - t.e(); }
std::optional<double> TrackFromHeading(Triangle const& t) { return t.d() + t.H(); }
std::optional<double> HeadingFromTrack(Triangle const& t) { return t.T() - t.d(); }

// An airspeed is flown forward along the heading; a quotient below zero
// would be an air vector pointing backwards.
std::optional<double> AirspeedFromGroundSpeed(Triangle const& t)
{
    auto airspeed = Quotient(t.W() - t.U() * t.cosE(), t.cosD());
    if (!airspeed || !IsForward(*airspeed, t.W() + t.U()))
        return std::nullopt;
    return airspeed;
}

// The ground vector's part along the track. Only when it points along the
// track is it the ground speed; a headwind stronger than the airspeed moves
// the aircraft backwards, and no ground speed on this track exists.
std::optional<double> GroundSpeedFromAirspeed(Triangle const& t)
{
    double alongTrack = t.U() * t.cosE() + t.V() * t.cosD();
    if (!std::isfinite(alongTrack) || !IsForward(alongTrack, t.V() + t.U()))
        return std::nullopt;
    return alongTrack;
}

std::optional<double> WindToFromTrack(Triangle const& t) { return t.e() + t.T(); }
std::optional<double> WindToFromVariation(Triangle const& t) { return (t.Dm() - t.M()) + 180.0; }
std::optional<double> WindToOpposite(Triangle const& t) { return t.Dm() + 180.0; }

// The wind direction from drift, airspeeds and track: the direction of the
// wind vector, measured from the track. The added whole turn keeps the sum
// from going below 0 before the sign rule folds it, so that on track 0 a
// wind straight along the track shows as 360 and one straight against it
// as 180. Without either component there is no wind to take a direction of.
std::optional<double> WindToFromDrift(Triangle const& t)
{
    TrackFrameWind wind = WindAgainstTrack(t);
    double scale = t.V() + t.W();
    if (IsNegligibleAgainst(wind.along, scale) && IsNegligibleAgainst(wind.across, scale))
        return std::nullopt;
    return (t.T() + std::atan2(wind.across, wind.along) * degreesPerRadian) + 360.0;
}

std::optional<double> WindAngleFromTrack(Triangle const& t) { return t.Dn() - t.T(); }

// Rules 11 and 12 both take the length of the wind vector and divide by
// nothing; they differ only in what they wait for.
std::optional<double> WindSpeedFromTriangle(Triangle const& t)
{
    TrackFrameWind wind = WindAgainstTrack(t);
    return FiniteOrNothing(LengthOf(wind.along, wind.across));
}

std::optional<double> DriftFromHeading(Triangle const& t) { return t.T() - t.H(); }

// The drift that cancels the wind across the track. There is none when the
// cross wind is as strong as the airspeed or stronger, nor when the ground
// vector it leaves points back along the track (a headwind stronger than the
// airspeed): the aircraft does not move along this track at all.
std::optional<double> DriftFromWind(Triangle const& t)
{
    auto airAlong = AirspeedAlongTrack(t.V(), t.U() * t.sinE());
    if (!airAlong || !IsForward(*airAlong + t.U() * t.cosE(), t.V() + t.U()))
        return std::nullopt;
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

// A speed and direction as a vector on the chart: east is the sine of the
// direction, north its cosine.
struct ChartVector {
    double east;
    double north;
};

ChartVector Toward(double radians, double speed)
{
    return { speed * std::sin(radians), speed * std::cos(radians) };
}

// The length of a sum or difference of two vectors, with what rounding
// leaves of an exact cancellation taken as the zero it stands for.
double SpeedOf(ChartVector v, double scale)
{
    double speed = LengthOf(v.east, v.north);
    return IsNegligibleAgainst(speed, scale) ? 0.0 : speed;
}

// A vector of no length points nowhere.
std::optional<double> DirectionOf(ChartVector v, double scale)
{
    if (SpeedOf(v, scale) == 0.0)
        return std::nullopt;
    return std::atan2(v.east, v.north) * degreesPerRadian;
}

// The aircraft is carried over the ground by the air vector plus the wind.
ChartVector GroundVector(Triangle const& t)
{
    ChartVector air = Toward(t.sheet.radians(Heading), t.V());
    ChartVector wind = Toward(t.sheet.radians(WindTo), t.U());
    return { air.east + wind.east, air.north + wind.north };
}

// The heading and airspeed that, with the wind added, give the ground vector.
ChartVector AirVector(Triangle const& t)
{
    ChartVector ground = Toward(t.sheet.radians(Track), t.W());
    ChartVector wind = Toward(t.sheet.radians(WindTo), t.U());
    return { ground.east - wind.east, ground.north - wind.north };
}

std::optional<double> TrackFromAirAndWind(Triangle const& t) { return DirectionOf(GroundVector(t), t.V() + t.U()); }
std::optional<double> GroundSpeedFromAirAndWind(Triangle const& t) { return FiniteOrNothing(SpeedOf(GroundVector(t), t.V() + t.U())); }
std::optional<double> HeadingFromGroundAndWind(Triangle const& t) { return DirectionOf(AirVector(t), t.W() + t.U()); }
std::optional<double> AirspeedFromGroundAndWind(Triangle const& t) { return FiniteOrNothing(SpeedOf(AirVector(t), t.W() + t.U())); }

// Heading, ground speed and wind give the track and the airspeed. The ground
// vector is the air vector along the heading plus the wind; of the wind, a
// part lies along the heading and a part across it. The ground vector must
// carry the part across, so its part along the heading is √(W² − across²);
// the airspeed is what that leaves once the wind's part along the heading is
// taken off. The other root of the same triangle, −√(W² − across²), points
// the ground vector backwards off the heading: a drift beyond a right angle,
// always larger than this one's, so where both give a forward airspeed the
// smaller drift is the answer. A ground speed below the wind across the
// heading cannot be reached on it: no answer.
struct HeadingFrameWind {
    double along;  // U·cos(НВ − К)
    double across; // U·sin(НВ − К), to the right
};

HeadingFrameWind WindAgainstHeading(Triangle const& t)
{
    double offHeading = t.sheet.radians(WindTo) - t.sheet.radians(Heading);
    return { t.U() * std::cos(offHeading), t.U() * std::sin(offHeading) };
}

// The ground vector's part along the heading, when the ground speed can
// carry the cross wind and the airspeed it leaves points forward.
std::optional<double> GroundAlongHeading(Triangle const& t)
{
    HeadingFrameWind wind = WindAgainstHeading(t);
    auto along = AirspeedAlongTrack(t.W(), wind.across);
    if (!along || !IsForward(*along - wind.along, t.W() + t.U()))
        return std::nullopt;
    return along;
}

std::optional<double> TrackFromHeadingAndGround(Triangle const& t)
{
    auto along = GroundAlongHeading(t);
    if (!along)
        return std::nullopt;
    return t.H() + std::atan2(WindAgainstHeading(t).across, *along) * degreesPerRadian;
}

std::optional<double> AirspeedFromHeadingAndGround(Triangle const& t)
{
    auto along = GroundAlongHeading(t);
    if (!along)
        return std::nullopt;
    return *along - WindAgainstHeading(t).along;
}

using SlotMask = std::uint16_t;

// What the sheet "Как получено" calls each slot in the relations.
constexpr std::array<std::string_view, WindSheet::slotCount> symbols {
    "ПУ",
    "К",
    "V",
    "W",
    "НВ",
    "МВ",
    "УВ",
    "U",
    "УС",
    "ΔМ",
};

constexpr int maxRuleInputs = 4;

struct WindRule {
    int target;
    std::array<int, maxRuleInputs> inputs; // the slots it reads, in the order it names them
    int inputCount;
    // A slot the rule waits for without reading it.
    int alsoWaitsFor;
    std::optional<double> (*derive)(Triangle const&);
    DerivationRule how;

    constexpr SlotMask needs() const
    {
        SlotMask mask = 0;
        for (int k = 0; k < inputCount; ++k)
            mask |= static_cast<SlotMask>(1u << inputs[std::size_t(k)]);
        if (alsoWaitsFor != noPartnerSlot)
            mask |= static_cast<SlotMask>(1u << alsoWaitsFor);
        return mask;
    }
};

constexpr WindRule Rule(int target, std::initializer_list<int> inputs, std::optional<double> (*derive)(Triangle const&),
    DerivationRule how, int alsoWaitsFor = noPartnerSlot)
{
    WindRule rule { target, {}, 0, alsoWaitsFor, derive, how };
    for (int slot : inputs)
        rule.inputs[std::size_t(rule.inputCount++)] = slot;
    return rule;
}

// The order decides which rule fills a slot when several could: rule 7 (with
// the variation) stands before rule 8, rule 15 before rule 16, and the drift
// from track and heading (13) before the drift from the wind (14).
constexpr std::array<WindRule, 16> windRules { {
    Rule(Track, { WindTo, WindAngle }, TrackFromWindAngle, { "wind.1.trackFromWindAngle", "Путевой угол = НВ − УВ" }),
    Rule(Track, { Heading, Drift }, TrackFromHeading, { "wind.2.trackFromHeading", "Путевой угол = К + УС" }),
    Rule(Heading, { Track, Drift }, HeadingFromTrack, { "wind.3.headingFromTrack", "Курс = ПУ − УС" }),
    Rule(TrueAirspeed, { GroundSpeed, WindSpeed, WindAngle, Drift }, AirspeedFromGroundSpeed,
        { "wind.4.airspeedFromGroundSpeed", "Истинная = (W − U·cos УВ) / cos УС" }),
    Rule(GroundSpeed, { TrueAirspeed, Drift, WindSpeed, WindAngle }, GroundSpeedFromAirspeed,
        { "wind.5.groundSpeedFromAirspeed", "Путевая = V·cos УС + U·cos УВ" }),
    Rule(WindTo, { Track, WindAngle }, WindToFromTrack, { "wind.6.windToFromTrack", "Навигационный = ПУ + УВ" }),
    Rule(WindTo, { WindFrom, MagneticVariation }, WindToFromVariation,
        { "wind.7.windToFromVariation", "Навигационный = МВ − ΔМ + 180°" }),
    Rule(WindTo, { WindFrom }, WindToOpposite, { "wind.8.windToOpposite", "Навигационный = МВ + 180°" }),
    Rule(WindTo, { Drift, TrueAirspeed, GroundSpeed, Track }, WindToFromDrift,
        { "wind.9.windToFromDrift", "Навигационный = ПУ + arctg(V·sin УС / (W − V·cos УС))" }),
    Rule(WindAngle, { WindTo, Track }, WindAngleFromTrack, { "wind.10.windAngle", "Угол ветра = НВ − ПУ" }),
    // Rule 11 waits for the wind angle as well, without reading it.
    Rule(WindSpeed, { GroundSpeed, TrueAirspeed, Drift }, WindSpeedFromTriangle,
        { "wind.11.windSpeed", "Скорость = √((W − V·cos УС)² + (V·sin УС)²)" }, WindAngle),
    Rule(WindSpeed, { Drift, TrueAirspeed, GroundSpeed }, WindSpeedFromTriangle,
        { "wind.12.windSpeed", "Скорость = √((W − V·cos УС)² + (V·sin УС)²)" }),
    Rule(Drift, { Track, Heading }, DriftFromHeading, { "wind.13.driftFromHeading", "Угол сноса = ПУ − К" }),
    Rule(Drift, { WindSpeed, WindAngle, TrueAirspeed }, DriftFromWind,
        { "wind.14.driftFromWind", "Угол сноса = arcsin(U·sin УВ / V)" }),
    Rule(WindFrom, { WindTo, MagneticVariation }, WindFromWithVariation,
        { "wind.15.windFromWithVariation", "Метео = НВ + ΔМ − 180°" }),
    Rule(WindFrom, { WindTo }, WindFromOpposite, { "wind.16.windFromOpposite", "Метео = НВ − 180°" }),
} };

// The triangle solved as vectors, for the questions the sixteen rules cannot
// answer: where the aircraft goes from heading, airspeed and wind; what to
// fly for a wanted track and ground speed in that wind; and what track and
// airspeed a heading and a ground speed in that wind mean. They are tried
// only once the sixteen rules have nothing more to give, so every answer
// those rules can reach still comes from them.
constexpr std::array<WindRule, 6> vectorRules { {
    Rule(Track, { Heading, TrueAirspeed, WindTo, WindSpeed }, TrackFromAirAndWind,
        { "wind.17.trackFromAirAndWind", "Путевой угол = К + arctg(U·sin(НВ − К) / (V + U·cos(НВ − К)))" }),
    Rule(GroundSpeed, { Heading, TrueAirspeed, WindTo, WindSpeed }, GroundSpeedFromAirAndWind,
        { "wind.18.groundSpeedFromAirAndWind", "Путевая = √(V² + U² + 2·V·U·cos(НВ − К))" }),
    Rule(Heading, { Track, GroundSpeed, WindTo, WindSpeed }, HeadingFromGroundAndWind,
        { "wind.19.headingFromGroundAndWind", "Курс = ПУ − arctg(U·sin(НВ − ПУ) / (W − U·cos(НВ − ПУ)))" }),
    Rule(TrueAirspeed, { Track, GroundSpeed, WindTo, WindSpeed }, AirspeedFromGroundAndWind,
        { "wind.20.airspeedFromGroundAndWind", "Истинная = √(W² + U² − 2·W·U·cos(НВ − ПУ))" }),
    Rule(Track, { Heading, GroundSpeed, WindTo, WindSpeed }, TrackFromHeadingAndGround,
        { "wind.21.trackFromHeadingAndGround", "Путевой угол = К + arcsin(U·sin(НВ − К) / W)" }),
    Rule(TrueAirspeed, { Heading, GroundSpeed, WindTo, WindSpeed }, AirspeedFromHeadingAndGround,
        { "wind.22.airspeedFromHeadingAndGround", "Истинная = √(W² − (U·sin(НВ − К))²) − U·cos(НВ − К)" }),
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
    if ((known & rule.needs()) != rule.needs())
        return false;
    auto value = rule.derive(Triangle { sheet });
    if (!value)
        return false;
    Derivation how(rule.how);
    for (int k = 0; k < rule.inputCount; ++k) {
        int input = rule.inputs[std::size_t(k)];
        how.With(sheet.InputOf(symbols[std::size_t(input)], input));
    }
    // The store hands a derived track, heading or ground speed to the turn
    // sheet at once, with its record. It refuses a value it cannot hold, so
    // the state tells whether the rule fired.
    sheet.SetSlot(rule.target, *value, SlotState::Computed, ValueUnits::Internal, Propagate::Yes, how);
    return sheet.isKnown(rule.target);
}

template<std::size_t Count>
bool RunPass(WindSheet& sheet, std::array<WindRule, Count> const& rules)
{
    bool anyFired = false;
    for (auto const& rule : rules) {
        if (ApplyRule(sheet, rule))
            anyFired = true;
    }
    return anyFired;
}

}

std::vector<DerivationRule const*> WindDerivationRules()
{
    std::vector<DerivationRule const*> rules;
    for (WindRule const& rule : windRules)
        rules.push_back(&rule.how);
    for (WindRule const& rule : vectorRules)
        rules.push_back(&rule.how);
    return rules;
}

void SolveWind(WindSheet& sheet)
{
    // A solve's own stores never start another solve of the same sheet; a
    // nested one would mean the hand-over went round in a circle.
    NAVKIT_ASSERT(!sheet.m_solving);
    sheet.m_solving = true;

    sheet.DiscardComputedSlots();
    // Each firing turns an Empty slot into a Computed one, so the loop ends
    // after at most ten firing passes. The vector rules get their turn only
    // after a pass of the sixteen in which nothing fired.
    while (RunPass(sheet, windRules) || RunPass(sheet, vectorRules)) { }
    UpdateArrows(sheet);

    sheet.m_solving = false;
    sheet.WithdrawFromFlight();

    // The turn depends on the airspeed and the wind as well as on what is
    // handed over, so it is brought up to date after every solve here.
    if (TurnSheet* turnSheet = sheet.turnSheet())
        SolveTurn(*turnSheet);
}

}
