#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <memory>

#include "ClassReport.h"

// The class report's table for a view: the cells exactly as every other form of the
// report has them, numbers kept as numbers so that a column sorts by value.
class ClassTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The value a column sorts by: numbers before empty cells, texts as the locale orders them.
    static constexpr int SortRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    void setReport(std::shared_ptr<const litrion::ClassReport> report);
    const litrion::ClassReport* report() const { return report_.get(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::shared_ptr<const litrion::ClassReport> report_;
};

// Sorts by ClassTableModel::SortRole; empty cells stay at the bottom either way.
class ClassSortModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
