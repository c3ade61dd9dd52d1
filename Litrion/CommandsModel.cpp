#include "CommandsModel.h"

#include "Bytes.h"

CommandsModel::CommandsModel(const litrion::CommandList& list, QObject* parent)
    : QAbstractListModel(parent), list_(list)
{
}

int CommandsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : list_.count();
}

QVariant CommandsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= list_.count())
        return {};
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    return fromBytes(list_.line(index.row()));
}

void CommandsModel::linesAboutToChange()
{
    beginResetModel();
}

void CommandsModel::linesChanged()
{
    endResetModel();
}

void CommandsModel::linesAboutToBeAppended(int first, int last)
{
    beginInsertRows({}, first, last);
}

void CommandsModel::linesAppended(int /*first*/, int /*last*/)
{
    endInsertRows();
}

void CommandsModel::lineAboutToBeRemoved(int row)
{
    beginRemoveRows({}, row, row);
}

void CommandsModel::lineRemoved(int /*row*/)
{
    endRemoveRows();
}

void CommandsModel::selectionChanged(int row)
{
    emit selectedRowChanged(row);
}
