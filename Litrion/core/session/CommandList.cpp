#include "CommandList.h"

#include <utility>

namespace litrion {

LineStore& CommandList::own()
{
    // Only this list hands out references, so a count of one cannot grow behind its back.
    if (lines_.use_count() > 1)
        lines_ = std::make_shared<LineStore>(*lines_);
    return *lines_;
}

void CommandList::insertAll(int row, const LineStore& lines)
{
    if (lines.empty() || row < 0 || row > count())
        return;
    const int last = row + static_cast<int>(lines.size()) - 1;
    // Room is made before anyone is told, so running out of memory changes nothing.
    LineStore& store = own();
    store.reserve(lines.size(), lines.bytes() - lines.size());
    if (observer_)
        observer_->linesAboutToBeInserted(row, last);
    store.insert(static_cast<std::size_t>(row), lines);
    if (observer_)
        observer_->linesInserted(row, last);
    setSelected(last);
}

void CommandList::remove(int row)
{
    if (row < 0 || row >= count())
        return;
    LineStore& store = own();
    if (observer_)
        observer_->lineAboutToBeRemoved(row);
    store.erase(static_cast<std::size_t>(row));
    if (observer_)
        observer_->lineRemoved(row);
    selected_ = -1;
    setSelected(row - 1);
}

void CommandList::clear()
{
    replace(std::make_shared<LineStore>());
}

void CommandList::replace(Lines lines)
{
    if (observer_)
        observer_->linesAboutToChange();
    // Taken over, not copied: the list copies only when it changes them while shared.
    lines_ = std::const_pointer_cast<LineStore>(std::move(lines));
    selected_ = -1;
    if (observer_)
        observer_->linesChanged();
}

void CommandList::setSelected(int row)
{
    if (row < -1 || row >= count())
        return;
    selected_ = row;
    if (observer_)
        observer_->selectionChanged(row);
}

} // namespace litrion
