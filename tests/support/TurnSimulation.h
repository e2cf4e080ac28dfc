#pragma once

// A turn flown step by step in a steady wind, as the oracle for the
// calculator's turn answers: the heading changes at the constant rate of a
// coordinated turn at the given bank, the aircraft moves with its airspeed
// along the heading plus the wind, and the turn's lead and overfly line are
// read off where the flown path meets the two tracks. Nothing here uses the
// calculator's closed formulas, so the calculator's tests can hold its
// answers against it.

#include <cmath>
#include <numbers>
#include <optional>

namespace Kestrom::Testing {

// SI units: metres, seconds, metres per second; directions in degrees on
// the compass (clockwise from north).
struct ChartPoint {
    double east { 0.0 };
    double north { 0.0 };
};

inline ChartPoint operator+(ChartPoint a, ChartPoint b) { return { a.east + b.east, a.north + b.north }; }
inline ChartPoint operator-(ChartPoint a, ChartPoint b) { return { a.east - b.east, a.north - b.north }; }
inline ChartPoint operator*(double k, ChartPoint a) { return { k * a.east, k * a.north }; }
inline double Dot(ChartPoint a, ChartPoint b) { return a.east * b.east + a.north * b.north; }
inline double Cross(ChartPoint a, ChartPoint b) { return a.east * b.north - a.north * b.east; }

inline ChartPoint Toward(double degrees, double length)
{
    double radians = degrees * std::numbers::pi / 180.0;
    return { length * std::sin(radians), length * std::cos(radians) };
}

inline double CompassDirection(ChartPoint v)
{
    double degrees = std::atan2(v.east, v.north) * 180.0 / std::numbers::pi;
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

inline double Length(ChartPoint v) { return std::hypot(v.east, v.north); }

struct SteadyWind {
    double toDegrees; // where the wind blows to
    double speed;
};

// The heading that keeps the ground vector on the track, found by halving
// the interval of headings within a right angle of the track until the
// ground vector's part across the track vanishes (that part grows steadily
// with the heading there). The wind must be weaker across the track than
// the airspeed.
inline double HeadingHoldingTrack(double track, double airspeed, SteadyWind wind)
{
    ChartPoint right = Toward(track + 90.0, 1.0);
    auto across = [&](double heading) { return Dot(Toward(heading, airspeed) + Toward(wind.toDegrees, wind.speed), right); };
    double low = track - 90.0;
    double high = track + 90.0;
    for (int halving = 0; halving < 200; ++halving) {
        double middle = 0.5 * (low + high);
        (across(middle) < 0.0 ? low : high) = middle;
    }
    return 0.5 * (low + high);
}

struct FlownTurn {
    double radius;  // of the circle flown through the air
    double lead;    // from the turn's start to the turn point, along the current track
    double overfly; // from the turn point to the roll-out, along the next track
    double seconds; // in the turn
};

struct PlannedTurn {
    double track; // the current track, along which the lead is measured
    double nextTrack;
    double airspeed;
    SteadyWind wind;
    // The heading at the turn's start; without one, the heading that holds
    // the current track in the wind.
    std::optional<double> startHeading {};
};

inline constexpr double gravity = 9.81;

// The rate of a coordinated turn at a bank, and of a turn on a circle of
// the given radius through the air, in radians per second.
inline double RateAtBank(double airspeed, double bankDegrees) { return gravity * std::tan(bankDegrees * std::numbers::pi / 180.0) / airspeed; }
inline double RateOnRadius(double airspeed, double radius) { return airspeed / radius; }

// Turns the short way at the given rate from the start heading until the
// heading holds the next track, and measures the path. Each step moves the
// aircraft along the heading at the middle of the step; the step is small
// (a ten-thousandth of a radian of heading), so the path is exact to a few
// hundredths of a millimetre, and the error falls a hundredfold for a step
// ten times smaller.
inline FlownTurn FlyTurn(PlannedTurn const& plan, double rate)
{
    constexpr double headingStep = 1e-4;
    double startHeading = plan.startHeading.value_or(HeadingHoldingTrack(plan.track, plan.airspeed, plan.wind));
    double endHeading = HeadingHoldingTrack(plan.nextTrack, plan.airspeed, plan.wind);
    double change = std::remainder(endHeading - startHeading, 360.0) * std::numbers::pi / 180.0;
    double seconds = std::fabs(change) / rate;
    int steps = static_cast<int>(std::ceil(std::fabs(change) / headingStep)) + 1;
    double dt = seconds / steps;

    ChartPoint position;
    ChartPoint drift = Toward(plan.wind.toDegrees, plan.wind.speed);
    for (int step = 0; step < steps; ++step) {
        double heading = startHeading + change * (step + 0.5) / steps * 180.0 / std::numbers::pi;
        position = position + dt * (Toward(heading, plan.airspeed) + drift);
    }

    // The turn point is where the current track, from the turn's start,
    // crosses the next track, which runs through the roll-out point.
    ChartPoint along = Toward(plan.track, 1.0);
    ChartPoint next = Toward(plan.nextTrack, 1.0);
    double lead = Cross(position, next) / Cross(along, next);
    double overfly = Dot(position - lead * along, next);
    return { plan.airspeed / rate, lead, overfly, seconds };
}

}
