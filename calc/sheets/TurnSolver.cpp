#include "TurnSolver.h"

#include "Assert.h"
#include "GuardedMath.h"
#include "SignRule.h"
#include "TurnSheet.h"
#include "WindSheet.h"

#include <cmath>
#include <optional>

namespace Kestrom {

namespace {

using namespace TurnSlot;

// What the turn solver reads of the wind sheet. Without a linked wind sheet
// nothing of it is known.
struct WindInputs {
    WindSheet const* sheet;

    bool knows(int slot) const { return sheet && sheet->isKnown(slot); }
    double TAS() const { return sheet->internalValue(WindSlot::TrueAirspeed); }
    double WNAVr() const { return sheet->radians(WindSlot::WindTo); }
    double WA() const { return sheet->internalValue(WindSlot::WindAngle); }
    double WAr() const { return sheet->radians(WindSlot::WindAngle); }
    double U() const { return sheet->internalValue(WindSlot::WindSpeed); }
};

class TurnSolve {
public:
    explicit TurnSolve(TurnSheet& sheet)
        : m_sheet(sheet)
        , m_wind { sheet.windSheet() }
    {
    }

    void Run()
    {
        while (RunPass()) { }
        DeriveTimeToTurn();
    }

private:
    double GS() const { return m_sheet.internalValue(GroundSpeed); }
    double D() const { return m_sheet.internalValue(Distance); }
    double OL() const { return m_sheet.internalValue(OverflyLine); }
    double NTA() const { return m_sheet.internalValue(NextTrack); }
    double LC() const { return m_sheet.internalValue(CalmLead); }
    double L() const { return m_sheet.internalValue(Lead); }
    double R() const { return m_sheet.internalValue(Radius); }
    double HDGr() const { return m_sheet.radians(Heading); }
    double NTAr() const { return m_sheet.radians(NextTrack); }
    double BANKr() const { return m_sheet.radians(Bank); }

    bool knows(int slot) const { return m_sheet.isKnown(slot); }
    bool isOpen(int slot) const { return !m_sheet.isKnown(slot); }

    // Stores a rule's result; true when the slot took it.
    bool Store(int slot, std::optional<double> value)
    {
        if (!value)
            return false;
        m_sheet.SetSlot(slot, *value, SlotState::Computed, ValueUnits::Internal, Propagate::Yes);
        return knows(slot);
    }

    bool RunPass()
    {
        bool fired = false;
        if (!m_turnKnown)
            fired |= DeriveTurnAngle();
        fired |= DeriveBankFromRadius();
        fired |= DeriveCalmLead();
        fired |= DeriveLeadWithWind();
        fired |= DeriveTurnTime();
        fired |= DeriveRadiusFromCalmLead();
        fired |= DeriveRadiusFromBank();
        return fired;
    }

    // The turn from the current heading onto the heading the next leg needs,
    // taken the short way. z is the sine of the drift on the next leg; only a
    // wind whose cross component is smaller than the airspeed allows one.
    bool DeriveTurnAngle()
    {
        if (!m_wind.knows(WindSlot::WindSpeed) || !m_wind.knows(WindSlot::WindTo) || !m_wind.knows(WindSlot::TrueAirspeed))
            return false;
        if (!knows(NextTrack) || !knows(Heading))
            return false;
        auto sineOverAirspeed = Quotient(std::sin(m_wind.WNAVr() - NTAr()), m_wind.TAS());
        if (!sineOverAirspeed)
            return false;
        double z = *sineOverAirspeed * m_wind.U();
        if (!(z > -1.0 && z < 1.0))
            return false;

        double nextDrift = std::asin(z);
        m_sheet.nextHeading = NTA() - nextDrift * degreesPerRadian;
        m_sheet.nextHeadingValid = true;

        double turn = FoldSigned((NTAr() - nextDrift - HDGr()) * degreesPerRadian);
        if (turn < 0.0)
            turn = -turn;
        m_turnRadians = turn * radiansPerDegree;
        m_turnKnown = true;
        return true;
    }

    // Rule E.
    bool DeriveBankFromRadius()
    {
        if (!isOpen(Bank) || !knows(GroundSpeed) || !knows(Radius))
            return false;
        auto ratio = Quotient(GS() * GS(), R() * gravity);
        if (!ratio)
            return false;
        return Store(Bank, std::atan(*ratio) * degreesPerRadian);
    }

    // Rule F. At a half turn the tangent stands on its pole and the lead
    // would be infinite, so none is derived.
    bool DeriveCalmLead()
    {
        if (!isOpen(CalmLead) || !knows(Radius) || !m_turnKnown)
            return false;
        auto tangent = Tangent(m_turnRadians * 0.5);
        if (!tangent)
            return false;
        return Store(CalmLead, FiniteOrNothing(R() * *tangent));
    }

    // Rule G. The wind's effect on the lead over the time spent in the turn;
    // k turns the along-track part round for a wind from ahead. It also
    // gives the overfly line the next leg starts with.
    bool DeriveLeadWithWind()
    {
        if (!isOpen(Lead) || !knows(CalmLead) || !knows(Radius) || !knows(GroundSpeed) || !m_turnKnown)
            return false;
        if (!m_wind.knows(WindSlot::WindSpeed) || !m_wind.knows(WindSlot::WindAngle))
            return false;
        double k = (m_wind.WA() > 90.0 && m_wind.WA() < 270.0) ? -1.0 : 1.0;
        auto turnRate = Quotient(m_turnRadians, GS());
        if (!turnRate)
            return false;
        double secondsInTurn = *turnRate * R();
        // At a quarter turn the tangent is huge and k over it vanishes, as
        // the cotangent does; only a tangent of zero (no turn, or a half
        // turn) leaves the term undefined.
        auto cotangentTerm = Quotient(k, std::tan(m_turnRadians));
        if (!cotangentTerm)
            return false;
        double windShift = (*cotangentTerm * std::sin(m_wind.WAr()) + std::cos(m_wind.WAr()) * k) * m_wind.U() * secondsInTurn;
        if (!std::isfinite(windShift) || !std::isfinite(windShift + LC()) || !std::isfinite(LC() - windShift))
            return false;
        m_sheet.nextOverfly = LC() - windShift;
        m_sheet.nextOverflyValid = true;
        return Store(Lead, windShift + LC());
    }

    // Rule H.
    bool DeriveTurnTime()
    {
        if (!isOpen(TurnTime) || !knows(GroundSpeed) || !knows(Radius) || !m_turnKnown)
            return false;
        auto radiusOverSpeed = Quotient(R(), GS());
        if (!radiusOverSpeed)
            return false;
        return Store(TurnTime, FiniteOrNothing(*radiusOverSpeed * m_turnRadians));
    }

    // Rule I.
    bool DeriveRadiusFromCalmLead()
    {
        if (!isOpen(Radius) || !knows(CalmLead) || !m_turnKnown)
            return false;
        return Store(Radius, Quotient(LC(), std::tan(m_turnRadians * 0.5)));
    }

    // Rule J.
    bool DeriveRadiusFromBank()
    {
        if (!isOpen(Radius) || !knows(GroundSpeed) || !knows(Bank))
            return false;
        return Store(Radius, Quotient(GS() * GS(), std::tan(BANKr()) * gravity));
    }

    // Evaluated once the loop has ended: no rule reads it, so deriving it
    // last changes nothing else.
    void DeriveTimeToTurn()
    {
        if (!isOpen(TimeToTurn) || !knows(GroundSpeed) || !knows(Distance))
            return;
        double remaining = D();
        if (knows(OverflyLine) && knows(Lead))
            remaining = D() - OL() - L();
        else if (knows(Lead))
            remaining = D() - L();
        else if (knows(OverflyLine))
            remaining = D() - OL();
        Store(TimeToTurn, Quotient(remaining, GS()));
    }

    TurnSheet& m_sheet;
    WindInputs m_wind;
    bool m_turnKnown { false };
    double m_turnRadians { 0.0 };
};

}

void SolveTurn(TurnSheet& sheet)
{
    SHEETS_VERIFY(!sheet.m_solving);
    sheet.m_solving = true;

    sheet.DiscardComputedResults();
    sheet.nextOverflyValid = false;
    sheet.nextHeadingValid = false;
    TurnSolve(sheet).Run();

    sheet.m_solving = false;
}

}
