#include "CommandList.h"

#include <utility>

namespace litrion {

void CommandList::append(std::string line)
{
    const int row = count();
    if (observer_)
        observer_->lineAboutToBeAppended(row);
    lines_.push_back(std::move(line));
    if (observer_)
        observer_->lineAppended(row);
    setSelected(row);
}

void CommandList::removeLast()
{
    if (lines_.empty())
        return;
    const int row = count() - 1;
    if (observer_)
        observer_->lineAboutToBeRemoved(row);
    lines_.pop_back();
    if (observer_)
        observer_->lineRemoved(row);
    selected_ = -1;
    setSelected(row - 1);
}

void CommandList::clear()
{
    replace({});
}

void CommandList::replace(std::vector<std::string> lines)
{
    if (observer_)
        observer_->linesAboutToChange();
    lines_ = std::move(lines);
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
