#include "ClassTableModel.h"

#include <QBrush>

#include "ClassPicture.h"
#include "PlainText.h"

using litrion::ClassColumn;
using litrion::ClassReport;

void ClassTableModel::setReport(std::shared_ptr<const ClassReport> report)
{
    beginResetModel();
    report_ = std::move(report);
    endResetModel();
}

int ClassTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !report_ ? 0 : static_cast<int>(report_->entries.size());
}

int ClassTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : litrion::ClassColumnCount;
}

QVariant ClassTableModel::data(const QModelIndex& index, int role) const
{
    if (!report_ || !index.isValid())
        return {};
    const litrion::ClassEntry& entry = report_->entries[static_cast<std::size_t>(index.row())];
    const auto column = static_cast<ClassColumn>(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case SortRole:
        return ClassReport::cell(entry, column);
    case Qt::ToolTipRole: {
        // A long reason or line is cut by the column; the whole text is a hover away.
        // It quotes file names and the pupils' lines: a line "<img src=…>" is shown, not loaded.
        const QVariant cell = ClassReport::cell(entry, column);
        return cell.typeId() == QMetaType::QString ? QVariant(plainToolTip(cell.toString())) : QVariant();
    }
    case Qt::BackgroundRole:
        if (column == ClassColumn::Verdict)
            return QBrush(litrion::verdictColor(entry).lighter(160));
        return {};
    case Qt::TextAlignmentRole: {
        const QVariant cell = ClassReport::cell(entry, column);
        if (cell.typeId() == QMetaType::Int)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    default:
        return {};
    }
}

QVariant ClassTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return ClassReport::header(static_cast<ClassColumn>(section));
}

bool ClassSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QVariant a = left.data(ClassTableModel::SortRole);
    const QVariant b = right.data(ClassTableModel::SortRole);
    // An empty cell says nothing of the pupil: it goes last in either order.
    const bool descending = sortOrder() == Qt::DescendingOrder;
    if (a.isNull() != b.isNull())
        return descending ? a.isNull() : b.isNull();
    // Equal cells keep the report's order, the folder's.
    const bool inReportOrder = descending ? left.row() > right.row() : left.row() < right.row();
    if (a.isNull())
        return inReportOrder;
    const bool numbers = a.typeId() == QMetaType::Int && b.typeId() == QMetaType::Int;
    const int order = numbers ? (a.toInt() < b.toInt() ? -1 : a.toInt() > b.toInt() ? 1 : 0)
                              : QString::localeAwareCompare(a.toString(), b.toString());
    return order != 0 ? order < 0 : inReportOrder;
}
