#include "CommandList.h"

#include <iterator>
#include <utility>

namespace litrion {

void CommandList::append(std::string line)
{
    std::vector<std::string> one;
    one.push_back(std::move(line));
    appendAll(std::move(one));
}

void CommandList::appendAll(std::vector<std::string> lines)
{
    if (lines.empty())
        return;
    const int first = count();
    const int last = first + static_cast<int>(lines.size()) - 1;
    // Room is made before anyone is told, so running out of memory changes nothing.
    lines_.reserve(lines_.size() + lines.size());
    if (observer_)
        observer_->linesAboutToBeAppended(first, last);
    std::move(lines.begin(), lines.end(), std::back_inserter(lines_));
    if (observer_)
        observer_->linesAppended(first, last);
    setSelected(last);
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
