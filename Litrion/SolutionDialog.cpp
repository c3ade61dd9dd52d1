/*
 * Builds a dialog with a wrapped heading, a read-only table of solution steps taken from the
 * caller's model, and Close and apply buttons. Apply accepts the dialog and Close rejects it, so
 * the caller learns the choice from its result.
 */
#include "SolutionDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QHeaderView>
#include <QTableView>
#include <QPushButton>
#include <QVBoxLayout>

SolutionDialog::SolutionDialog(const QString& heading, QAbstractItemModel& steps, bool applicable, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SolutionDialog"));
    setWindowTitle(QStringLiteral("Решение"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(heading, this);
    label->setWordWrap(true);
    layout->addWidget(label);
    // A table rather than a list: its rows are all one height, so millions of them
    // cost nothing until they come into sight.
    auto* list = new QTableView(this);
    list->setObjectName(QStringLiteral("SolutionSteps"));
    list->horizontalHeader()->hide();
    list->horizontalHeader()->setStretchLastSection(true);
    list->verticalHeader()->hide();
    list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows keep a fixed height of one text line plus 4 pixels, so the view never has to measure
    // rows one by one.
    list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 4);
    list->setShowGrid(false);
    list->setWordWrap(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The model is not taken over by the view and must outlive the dialog.
    list->setModel(&steps);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* apply = buttons->addButton(QStringLiteral("Применить"), QDialogButtonBox::AcceptRole);
    apply->setObjectName(QStringLiteral("ApplySolution"));
    // Apply stays disabled when the caller says the solution cannot be applied, or when the model
    // has no rows.
    apply->setEnabled(applicable && steps.rowCount() > 0);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(360, 420);
}
