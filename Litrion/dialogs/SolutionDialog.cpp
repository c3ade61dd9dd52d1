/*
 * Shows a plain-text heading above a StepsView of the given model, with a Close button and
 * «Применить». exec() returns Accepted only through «Применить», which has the accept role, and
 * Rejected through Close.
 */
#include "SolutionDialog.h"

#include <QAbstractItemModel>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "StepsView.h"

SolutionDialog::SolutionDialog(const QString& heading, QAbstractItemModel& steps, bool applicable, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SolutionDialog"));
    setWindowTitle(QStringLiteral("Решение"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(heading, this);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    layout->addWidget(label);
    auto* list = new StepsView(steps, this);
    list->setObjectName(QStringLiteral("SolutionSteps"));
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* apply = buttons->addButton(QStringLiteral("Применить"), QDialogButtonBox::AcceptRole);
    apply->setObjectName(QStringLiteral("ApplySolution"));
    // Applying is offered only when the caller allows it and the model has at least one step, so
    // an empty solution cannot be accepted.
    apply->setEnabled(applicable && steps.rowCount() > 0);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(360, 420);
}
