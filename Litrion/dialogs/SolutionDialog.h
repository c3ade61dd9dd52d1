#pragma once

#include <QDialog>

class QAbstractItemModel;

// Lists a shortest solution step by step and offers to apply it.
class SolutionDialog : public QDialog {
    Q_OBJECT
public:
    // The view shows only the rows in sight, so `steps` may be very long.
    SolutionDialog(const QString& heading, QAbstractItemModel& steps, bool applicable, QWidget* parent = nullptr);
};
