/*
 * Holds the user's lines and the selected row, telling the observer before and after each change
 * so that a view can follow without copying the lines. Single inserts go through insertAll, and
 * clear goes through replace. Inserts select the last new line and a removal selects the line
 * before it, both through setSelected. replace resets the selection without a selectionChanged
 * call, so linesChanged alone tells the observer.
 */
#include "CommandList.h"

#include <iterator>
#include <utility>

namespace litrion {

void CommandList::insert(int row, std::string line)
{
    std::vector<std::string> one;
    one.push_back(std::move(line));
    insertAll(row, std::move(one));
}

void CommandList::insertAll(int row, std::vector<std::string> lines)
{
    // Empty input or a row outside 0..count() changes nothing and tells nothing; row == count()
    // appends.
    if (lines.empty() || row < 0 || row > count())
        return;
    // Three lines put at row 2 give last = 4, so rows 2..4 are reported.
    const int last = row + static_cast<int>(lines.size()) - 1;
    // Room is made before anyone is told, so running out of memory changes nothing.
    lines_.reserve(lines_.size() + lines.size());
    if (observer_)
        observer_->linesAboutToBeInserted(row, last);
    lines_.insert(lines_.begin() + row, std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
    if (observer_)
        observer_->linesInserted(row, last);
    setSelected(last);
}

void CommandList::remove(int row)
{
    if (row < 0 || row >= count())
        return;
    if (observer_)
        observer_->lineAboutToBeRemoved(row);
    lines_.erase(lines_.begin() + row);
    if (observer_)
        observer_->lineRemoved(row);
    // After the erase, row - 1 is always in range, so the selection always moves and the observer
    // hears of it; removing row 0 leaves nothing selected.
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
    // The observer is told even when the row equals the current selection.
    if (row < -1 || row >= count())
        return;
    selected_ = row;
    if (observer_)
        observer_->selectionChanged(row);
}

} // namespace litrion
