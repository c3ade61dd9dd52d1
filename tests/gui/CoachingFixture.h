#pragma once

#include <string>

#include "WayFinder.h"
#include "WindowFixture.h"

// A window whose goal, task and algorithm the test sets as a pupil would.
class Coaching : public WindowFixture {
protected:
    void setGoal(litrion::SolverGoal goal)
    {
        dialogs.goals.push_back(goal);
        trigger("GoalAction");
    }
    void loadAlgorithm(const std::string& bytes)
    {
        triggerWithFile("LoadProgramAction", files.write(QStringLiteral("a.lprg"), bytes));
    }
    void loadTask(const std::string& bytes)
    {
        triggerWithFile("LoadTaskAction", files.write(QStringLiteral("t.ltsk"), bytes));
    }
    bool waitForCoach() { return QTest::qWaitFor([&] { return form.wayFinder().ready(); }, 20000); }
};
