/*
 * Drives GoalDialog by finding its child widgets by object name and setting them the way a user
 * would. The vessel combo lists only vessels with a nonzero capacity, and picking either an exact
 * state or a single vessel decides which spin boxes are shown. The tests check that choice()
 * follows the widgets, that the proposal given to the constructor fills the widgets in, and that
 * the no-goal button ends exec() with GoalDialog::NoGoal.
 */
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <QSpinBox>

#include "GoalDialog.h"
#include <gtest/gtest.h>

namespace {

using litrion::SolverGoal;

// Returns the combo's item texts in order and expects the dialog to hold a combo box named
// GoalVessel.
QStringList places(const GoalDialog& dialog)
{
    const auto* where = dialog.findChild<QComboBox*>(QStringLiteral("GoalVessel"));
    QStringList items;
    for (int i = 0; i < where->count(); ++i)
        items << where->itemText(i);
    return items;
}

QSpinBox* box(const GoalDialog& dialog, const char* name)
{
    return dialog.findChild<QSpinBox*>(QString::fromLatin1(name));
}

TEST(GoalDialogTest, OffersOnlyThePresentVesselsAndTakesAnExactState)
{
    // The capacities {9, 4, 0} give C zero capacity, so C gets no combo entry and its spin box
    // stays hidden, while B's maximum follows its capacity of 4.
    GoalDialog dialog(SolverGoal::exactState({6, 4, 0}), {9, 4, 0});
    EXPECT_EQ(places(dialog), (QStringList{"в любом сосуде", "в сосуде A", "в сосуде B", "ровно столько в каждом сосуде"}));
    EXPECT_TRUE(box(dialog, "GoalAmount")->isHidden());
    EXPECT_FALSE(box(dialog, "GoalStateA")->isHidden());
    EXPECT_FALSE(box(dialog, "GoalStateB")->isHidden());
    EXPECT_TRUE(box(dialog, "GoalStateC")->isHidden()) << "C is absent";
    EXPECT_EQ(box(dialog, "GoalStateB")->maximum(), 4);
    // Changing only A turns the exact state {6, 4, 0} into {5, 4, 0}, so the other boxes keep the
    // proposed values.
    box(dialog, "GoalStateA")->setValue(5);
    EXPECT_EQ(dialog.choice(), SolverGoal::exactState({5, 4, 0}));

    auto* where = dialog.findChild<QComboBox*>(QStringLiteral("GoalVessel"));
    where->setCurrentIndex(where->findText(QStringLiteral("в сосуде B")));
    EXPECT_FALSE(box(dialog, "GoalAmount")->isHidden());
    EXPECT_TRUE(box(dialog, "GoalStateA")->isHidden());
    box(dialog, "GoalAmount")->setValue(3);
    EXPECT_EQ(dialog.choice(), SolverGoal::inVessel(litrion::VesselB, 3));
}

TEST(GoalDialogTest, StartsFromTheProposal)
{
    const GoalDialog inC(SolverGoal::inVessel(litrion::VesselC, 2), {8, 5, 3});
    EXPECT_EQ(inC.choice(), SolverGoal::inVessel(litrion::VesselC, 2));
    const GoalDialog any(SolverGoal::anyVessel(4), {8, 5, 3});
    EXPECT_EQ(any.choice(), SolverGoal::anyVessel(4));
}

TEST(GoalDialogTest, NoGoalEndsTheDialogWithItsOwnResult)
{
    GoalDialog dialog(SolverGoal::anyVessel(4), {8, 5, 3});
    auto* noGoal = dialog.findChild<QPushButton*>(QStringLiteral("NoGoalButton"));
    ASSERT_NE(noGoal, nullptr);
    EXPECT_EQ(noGoal->text(), QStringLiteral("Без цели"));
    // exec() blocks in its own event loop, so the click is queued on a zero timer and runs once
    // that loop has started.
    QTimer::singleShot(0, noGoal, &QPushButton::click);
    EXPECT_EQ(dialog.exec(), GoalDialog::NoGoal);
}

} // namespace
