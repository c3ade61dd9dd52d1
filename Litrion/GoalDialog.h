#pragma once

#include <QDialog>

#include "GoalChoice.h"

class QComboBox;
class QSpinBox;

// Asks how much water to measure and in which vessel.
class GoalDialog : public QDialog {
    Q_OBJECT
public:
    GoalDialog(const GoalChoice& proposal, int largestCapacity, QWidget* parent = nullptr);

    GoalChoice choice() const;

private:
    QSpinBox* amount_;
    QComboBox* vessel_;
};
