#include "CommandsModel.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>

#include "Bytes.h"

namespace {

// A longer line is shown cut with "…": no list is that wide, and laying out megabytes at
// every repaint would hold up the window. The list keeps the whole line.
constexpr std::size_t ShownBytes = 512;

QString shownLine(std::string_view line)
{
    if (line.size() <= ShownBytes)
        return fromBytes(line);
    std::size_t cut = ShownBytes;
    // Not inside a character: UTF-8 continuation bytes are 10xxxxxx.
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
        --cut;
    return fromBytes(line.substr(0, cut)) + QChar(0x2026);
}

} // namespace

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
    const int row = index.row();
    const bool before = row < routeBegin_;
    const bool after = row >= routeEnd_;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return shownLine(list_.line(row));
    case Qt::ForegroundRole:
        if (before || after)
            return QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        return {};
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        if (before)
            return QStringLiteral("Строка записана до ходов этой задачи (прежняя задача или загруженный алгоритм); "
                                  "в её решение не входит");
        if (after)
            return QStringLiteral("Строка алгоритма ещё не выполнена");
        return {};
    default:
        return {};
    }
}

void CommandsModel::setRoute(int begin, int end)
{
    // Only the rows between an old bound and its new place change their look.
    const auto changed = [this](int from, int to) {
        const int first = std::min(from, to);
        const int last = std::min(std::max(from, to), list_.count()) - 1;
        if (first <= last)
            emit dataChanged(index(first), index(last), {Qt::ForegroundRole, Qt::ToolTipRole, Qt::AccessibleDescriptionRole});
    };
    std::swap(routeBegin_, begin);
    std::swap(routeEnd_, end);
    changed(begin, routeBegin_);
    changed(end, routeEnd_);
}

void CommandsModel::linesAboutToChange()
{
    beginResetModel();
}

void CommandsModel::linesChanged()
{
    endResetModel();
}

void CommandsModel::linesAboutToBeInserted(int first, int last)
{
    beginInsertRows({}, first, last);
}

void CommandsModel::linesInserted(int /*first*/, int /*last*/)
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
