/*
 * Builds a goal form from a proposal and the task's capacities. Its combo box carries, as each
 * item's data, a vessel index, AnyVessel (-1) or ExactState (3); there is one amount box and one
 * box per vessel for an exact state. showRowsFor follows the combo, showing either the amount row
 * or the rows of vessels that are present. choice() turns the selected item and the boxes back
 * into a SolverGoal, and «Без цели» ends exec() with NoGoal instead of accepting.
 */
#include "GoalDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

using litrion::SolverGoal;

namespace {

QSpinBox* litresBox(const QString& name, int maximum, int value, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    // The upper bound is raised to the value so that a proposal above the capacity is shown as
    // given: a maximum of 5 and a value of 7 give a range of 0–7 with 7 set.
    box->setRange(0, std::max(maximum, value));
    box->setValue(value);
    box->setSuffix(QStringLiteral(" л"));
    return box;
}

QString vesselName(int vessel)
{
    return QString(QLatin1Char(litrion::VesselLetters.at(static_cast<std::size_t>(vessel)).latin));
}

} // namespace

GoalDialog::GoalDialog(const SolverGoal& proposal, const litrion::Amounts& capacities, QWidget* parent)
    : QDialog(parent), capacities_(capacities), form_(new QFormLayout(this)), where_(new QComboBox(this))
{
    setObjectName(QStringLiteral("GoalDialog"));
    setWindowTitle(QStringLiteral("Цель"));
    // The amount box reaches up to the largest capacity, and std::max with 0 keeps that bound
    // non-negative. An exact-state proposal carries no single amount, so its box starts at 1.
    const int largest = std::max(0, *std::max_element(capacities.begin(), capacities.end()));
    amount_ = litresBox(QStringLiteral("GoalAmount"), largest, proposal.kind == SolverGoal::State ? 1 : proposal.amount, this);
    where_->setObjectName(QStringLiteral("GoalVessel"));
    where_->addItem(QStringLiteral("в любом сосуде"), AnyVessel);
    // Vessels of capacity 0 are not offered, and each offered item's data is the vessel's index.
    for (int i = 0; i < 3; ++i)
        if (capacities[static_cast<std::size_t>(i)] > 0)
            where_->addItem(QStringLiteral("в сосуде ") + vesselName(i), i);
    where_->addItem(QStringLiteral("ровно столько в каждом сосуде"), ExactState);

    form_->addRow(QStringLiteral("Где:"), where_);
    form_->addRow(QStringLiteral("Отмерить:"), amount_);
    for (int i = 0; i < 3; ++i) {
        const auto v = static_cast<std::size_t>(i);
        const int value = proposal.kind == SolverGoal::State ? proposal.state[v] : 0;
        state_[v] = litresBox(QStringLiteral("GoalState") + vesselName(i), capacities[v], value, this);
        form_->addRow(QStringLiteral("Сосуд %1:").arg(vesselName(i)), state_[v]);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* noGoal = buttons->addButton(QStringLiteral("Без цели"), QDialogButtonBox::ResetRole);
    noGoal->setObjectName(QStringLiteral("NoGoalButton"));
    // done(NoGoal) makes exec() return 2, which differs from both Accepted and Rejected.
    connect(noGoal, &QPushButton::clicked, this, [this] { done(NoGoal); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form_->addRow(buttons);

    const int where = proposal.kind == SolverGoal::State ? ExactState
        : proposal.kind == SolverGoal::Vessel            ? proposal.vessel
                                                         : AnyVessel;
    // findData gives -1 when the proposed vessel was not offered because its capacity is 0;
    // std::max turns that into index 0, «в любом сосуде».
    where_->setCurrentIndex(std::max(0, where_->findData(where)));
    connect(where_, &QComboBox::currentIndexChanged, this, [this] { showRowsFor(where_->currentData().toInt()); });
    // Called once directly, because the index was set before the connection existed and so
    // triggered no showRowsFor.
    showRowsFor(where_->currentData().toInt());
}

// An exact state asks for an amount in each present vessel; the other goals for one amount.
void GoalDialog::showRowsFor(int where)
{
    const bool state = where == ExactState;
    form_->setRowVisible(amount_, !state);
    for (std::size_t v = 0; v < state_.size(); ++v)
        form_->setRowVisible(state_[v], state && capacities_[v] > 0);
    adjustSize();
}

SolverGoal GoalDialog::choice() const
{
    const int where = where_->currentData().toInt();
    if (where == ExactState) {
        litrion::Amounts state{0, 0, 0};
        for (std::size_t v = 0; v < state.size(); ++v)
            state[v] = capacities_[v] > 0 ? state_[v]->value() : 0;
        return SolverGoal::exactState(state);
    }
    if (where == AnyVessel)
        return SolverGoal::anyVessel(amount_->value());
    return SolverGoal::inVessel(where, amount_->value());
}
