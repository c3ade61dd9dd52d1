#pragma once

#include <QDialog>

// Lists a shortest solution step by step and offers to apply it.
class SolutionDialog : public QDialog {
    Q_OBJECT
public:
    SolutionDialog(const QString& heading, const QStringList& steps, QWidget* parent = nullptr);
};
