#pragma once

#include <QDialog>
#include <array>

#include "Amounts.h"
#include "SolverGoal.h"

class QComboBox;
class QFormLayout;
class QSpinBox;

// Asks how much water to measure and where: in any vessel, in one vessel, or an exact
// amount in each vessel. Only the vessels the task has are offered.
class GoalDialog : public QDialog {
    Q_OBJECT
public:
    GoalDialog(const litrion::SolverGoal& proposal, const litrion::Amounts& capacities, QWidget* parent = nullptr);

    litrion::SolverGoal choice() const;

    // The result of exec() when the pupil chose «Без цели».
    static constexpr int NoGoal = 2;

private:
    static constexpr int AnyVessel = -1;
    static constexpr int ExactState = 3;

    void showRowsFor(int where);

    litrion::Amounts capacities_;
    QFormLayout* form_;
    QSpinBox* amount_;
    QComboBox* where_;
    std::array<QSpinBox*, 3> state_{};
};
