#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "LineStore.h"

namespace litrion {

// Observer of list changes, so a view can follow without copying the lines.
class CommandListObserver {
public:
    virtual ~CommandListObserver() = default;
    virtual void linesAboutToChange() {}
    virtual void linesChanged() {}
    // Rows first to last, inclusive, are about to be or have been inserted.
    virtual void linesAboutToBeInserted(int /*first*/, int /*last*/) {}
    virtual void linesInserted(int /*first*/, int /*last*/) {}
    virtual void lineAboutToBeRemoved(int /*row*/) {}
    virtual void lineRemoved(int /*row*/) {}
    virtual void selectionChanged(int /*row*/) {}
};

// The user's algorithm: ordered lines (byte strings, kept exactly) and the selected row.
// The lines are shared, not copied, with whoever takes them (the history, work beside the
// window); a change copies them only while someone else still holds them.
class CommandList {
public:
    using Lines = std::shared_ptr<const LineStore>;

    void setObserver(CommandListObserver* observer) { observer_ = observer; }

    int count() const { return static_cast<int>(lines_->size()); }
    std::string_view line(int row) const { return (*lines_)[static_cast<std::size_t>(row)]; }
    const LineStore& lines() const { return *lines_; }
    // The lines as they are now; they stay so whatever the list does later.
    Lines shared() const { return lines_; }
    int selected() const { return selected_; }

    // Appends a line and selects it.
    void append(std::string_view line) { insert(count(), line); }
    // Appends the lines as one change and selects the last of them.
    void appendAll(const std::vector<std::string>& lines) { insertAll(count(), LineStore(lines)); }
    // Puts a line before `row` (count(): after the last) and selects it.
    void insert(int row, std::string_view line) { insertAll(row, LineStore{line}); }
    // Puts the lines before `row` as one change and selects the last of them.
    void insertAll(int row, const LineStore& lines);
    // Removes the line at `row`; the selection moves to the line before it.
    void remove(int row);
    void clear();
    // Replaces every line at once, sharing them; nothing is selected afterwards. The
    // lines must have been made as a LineStore, not a const one: the list may change
    // them once no one else holds them.
    void replace(Lines lines);
    void replace(LineStore lines) { replace(std::make_shared<LineStore>(std::move(lines))); }
    // -1 clears the selection; other out-of-range rows are ignored.
    void setSelected(int row);

private:
    // The lines, to be changed: a copy of its own first if they are shared.
    LineStore& own();

    std::shared_ptr<LineStore> lines_ = std::make_shared<LineStore>();
    int selected_ = -1;
    CommandListObserver* observer_ = nullptr;
};

} // namespace litrion
