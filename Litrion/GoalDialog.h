#pragma once

#include <QDialog>

#include "SolverGoal.h"

class QComboBox;
class QSpinBox;

// Asks how much water to measure and in which vessel.
class GoalDialog : public QDialog {
    Q_OBJECT
public:
    GoalDialog(const litrion::SolverGoal& proposal, int largestCapacity, QWidget* parent = nullptr);

    litrion::SolverGoal choice() const;

private:
    QSpinBox* amount_;
    QComboBox* vessel_;
};
