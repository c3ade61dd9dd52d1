/*
 * Presets a spin box for the amount and a combo box for the place from the proposed goal, and
 * choice() turns them back into a SolverGoal after the dialog closes. Each combo entry holds its
 * vessel number as item data, with -1 for any vessel, so choice reads that data rather than the
 * row.
 */
#include "GoalDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

#include <algorithm>

namespace {

// The vessel list's entry for "any vessel"; the others hold 0, 1, 2 for A, B, C.
constexpr int AnyVessel = -1;

} // namespace

GoalDialog::GoalDialog(const litrion::SolverGoal& proposal, int largestCapacity, QWidget* parent)
    : QDialog(parent), amount_(new QSpinBox(this)), vessel_(new QComboBox(this))
{
    setObjectName(QStringLiteral("GoalDialog"));
    setWindowTitle(QStringLiteral("Цель"));
    amount_->setObjectName(QStringLiteral("GoalAmount"));
    // The maximum includes the proposal's amount, so a proposal of 12 with vessels of at most 8
    // stays 12 instead of being clamped to 8.
    amount_->setRange(0, std::max(largestCapacity, proposal.amount));
    amount_->setValue(proposal.amount);
    amount_->setSuffix(QStringLiteral(" л"));
    vessel_->setObjectName(QStringLiteral("GoalVessel"));
    vessel_->addItem(QStringLiteral("в любом сосуде"), AnyVessel);
    for (int i = 0; i < 3; ++i)
        vessel_->addItem(QStringLiteral("в сосуде ") + QChar(u'A' + i), i);
    vessel_->setCurrentIndex(vessel_->findData(proposal.kind == litrion::SolverGoal::Vessel ? proposal.vessel : AnyVessel));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Отмерить:"), amount_);
    form->addRow(QStringLiteral("Где:"), vessel_);
    form->addRow(buttons);
}

litrion::SolverGoal GoalDialog::choice() const
{
    const int vessel = vessel_->currentData().toInt();
    return vessel == AnyVessel ? litrion::SolverGoal::anyVessel(amount_->value())
                               : litrion::SolverGoal::inVessel(vessel, amount_->value());
}
