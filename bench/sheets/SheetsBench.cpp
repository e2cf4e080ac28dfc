#include <sheets/TurnSheet.h>
#include <sheets/WindSheet.h>

#include <benchmark/benchmark.h>

namespace {

using namespace Kestrom;

void Type(WindSheet& sheet, int slot, double value)
{
    sheet.SetSlot(slot, value, SlotState::Entered, ValueUnits::Display, Propagate::Yes);
}

void Type(TurnSheet& sheet, int slot, double value)
{
    sheet.SetSlot(slot, value, SlotState::Entered, ValueUnits::Display, Propagate::Yes);
}

// One keypad "OK" into a pair of sheets where the wind triangle and the turn
// are both fully derived: the commit re-solves the wind sheet, whose derived
// heading and ground speed each re-solve the turn sheet, and every arrow of
// the diagram is rebuilt because the airspeed alternates.
void KeypadCommitIntoDerivedSheets(benchmark::State& state)
{
    WindSheet wind;
    TurnSheet turn;
    UnitChoice units { SpeedUnit::KilometresPerHour, WindUnit::MetresPerSecond, DistanceUnit::Kilometres, TimeUnit::Seconds };
    wind.units = units;
    turn.units = units;
    LinkSheets(wind, turn);

    Type(wind, WindSlot::Track, 90);
    Type(wind, WindSlot::TrueAirspeed, 360);
    Type(wind, WindSlot::WindTo, 180);
    Type(wind, WindSlot::WindSpeed, 20);
    Type(wind, WindSlot::MagneticVariation, 7);
    Type(turn, TurnSlot::Distance, 20);
    Type(turn, TurnSlot::OverflyLine, 1);
    Type(turn, TurnSlot::NextTrack, 150);
    Type(turn, TurnSlot::Radius, 2);

    for (int slot : { WindSlot::Heading, WindSlot::GroundSpeed, WindSlot::WindFrom, WindSlot::WindAngle, WindSlot::Drift }) {
        if (wind.state(slot) != SlotState::Computed) {
            state.SkipWithError("wind triangle is not fully derived");
            return;
        }
    }
    for (int slot : { TurnSlot::Bank, TurnSlot::CalmLead, TurnSlot::Lead, TurnSlot::TurnTime, TurnSlot::TimeToTurn }) {
        if (turn.state(slot) != SlotState::Computed) {
            state.SkipWithError("turn sheet is not fully derived");
            return;
        }
    }

    double airspeeds[] = { 360, 370 };
    int next = 0;
    for (auto _ : state) {
        Type(wind, WindSlot::TrueAirspeed, airspeeds[next]);
        next ^= 1;
        benchmark::DoNotOptimize(turn.internalValue(TurnSlot::TimeToTurn));
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(KeypadCommitIntoDerivedSheets);

}

BENCHMARK_MAIN();
