/*
 * Presents a solution as a list model with one row per move. Each row's text is built on request
 * by replaying moves from a cached state in remembered_. That cache starts with the given start
 * state and grows by one entry for every Spacing moves that a requested row reaches.
 */
#include "SolutionModel.h"

#include <QStringList>

#include "Bytes.h"
#include "UserTexts.h"

using litrion::Operation;
using litrion::TBuckets;

namespace {

// A row is at most this many moves away from a remembered state: quick to replay,
// and a million-move solution remembers only a few thousand states.
constexpr std::size_t Spacing = 256;

} // namespace

SolutionModel::SolutionModel(const TBuckets& start, const std::vector<Operation>& ops, QObject* parent)
    : QAbstractListModel(parent)
    , ops_(ops)
    , remembered_{start}
{
}

int SolutionModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(ops_.size());
}

TBuckets SolutionModel::stateAfter(std::size_t step) const
{
    // remembered_[k] is the state before move k·Spacing. For step 600, nearest is 2: any missing
    // entries are filled by replaying 256 moves each, then moves 512 to 600 inclusive are applied,
    // giving the state after the step.
    const std::size_t nearest = step / Spacing;
    while (remembered_.size() <= nearest) {
        TBuckets next = remembered_.back();
        const std::size_t from = (remembered_.size() - 1) * Spacing;
        for (std::size_t i = from; i < from + Spacing; ++i)
            litrion::applyOperation(next, ops_[i]);
        remembered_.push_back(std::move(next));
    }
    TBuckets state = remembered_[nearest];
    for (std::size_t i = nearest * Spacing; i <= step; ++i)
        litrion::applyOperation(state, ops_[i]);
    return state;
}

QVariant SolutionModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    const auto step = static_cast<std::size_t>(index.row());
    const TBuckets after = stateAfter(step);
    return QStringLiteral("%1. %2 — %3")
        .arg(step + 1)
        .arg(fromBytes(litrion::commandText(ops_[step])),
             fromBytes(litrion::fillText(litrion::waterOf(after), litrion::capacitiesOf(after))));
}
