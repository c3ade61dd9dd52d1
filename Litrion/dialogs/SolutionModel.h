#pragma once

#include <QAbstractListModel>
#include <vector>

#include "Buckets.h"
#include "Operation.h"

// The steps of a shown solution, each with the amounts after it: "3. A->B — A: 3 из 8, …".
// A solution can run to millions of moves, so a row is made only when a view asks for
// it, from the nearest remembered state before it. The moves are the caller's and must
// outlive the model.
class SolutionModel : public QAbstractListModel {
    Q_OBJECT
public:
    SolutionModel(const litrion::TBuckets& start, const std::vector<litrion::Operation>& ops,
        QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    litrion::TBuckets stateAfter(std::size_t step) const;

    const std::vector<litrion::Operation>& ops_;
    // The amounts before every Spacing-th move, filled as far as rows have been asked for.
    mutable std::vector<litrion::TBuckets> remembered_;
};
