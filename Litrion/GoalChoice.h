#pragma once

#include <QString>

#include "SolverGoal.h"

// The goal a pupil sets: an amount in any vessel, or in one named vessel.
struct GoalChoice {
    static constexpr int AnyVessel = -1;

    int amount = 1;
    int vessel = AnyVessel;  // 0, 1, 2 for A, B, C

    bool operator==(const GoalChoice&) const = default;

    litrion::SolverGoal solverGoal() const
    {
        return vessel == AnyVessel ? litrion::SolverGoal::anyVessel(amount)
                                   : litrion::SolverGoal::inVessel(vessel, amount);
    }

    // "4 л в любом сосуде", "4 л в сосуде B"
    QString describe() const
    {
        const QString where = vessel == AnyVessel ? QStringLiteral("в любом сосуде")
                                                  : QStringLiteral("в сосуде ") + QChar(u'A' + vessel);
        return QStringLiteral("%1 л %2").arg(amount).arg(where);
    }
};
