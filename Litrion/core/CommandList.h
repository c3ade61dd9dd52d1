#pragma once

#include <string>
#include <vector>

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
class CommandList {
public:
    void setObserver(CommandListObserver* observer) { observer_ = observer; }

    int count() const { return static_cast<int>(lines_.size()); }
    const std::string& line(int row) const { return lines_.at(static_cast<std::size_t>(row)); }
    const std::vector<std::string>& lines() const { return lines_; }
    int selected() const { return selected_; }

    // Appends a line and selects it.
    void append(std::string line) { insert(count(), std::move(line)); }
    // Appends the lines as one change and selects the last of them.
    void appendAll(std::vector<std::string> lines) { insertAll(count(), std::move(lines)); }
    // Puts a line before `row` (count(): after the last) and selects it.
    void insert(int row, std::string line);
    // Puts the lines before `row` as one change and selects the last of them.
    void insertAll(int row, std::vector<std::string> lines);
    // Removes the line at `row`; the selection moves to the line before it.
    void remove(int row);
    void clear();
    // Replaces every line at once; nothing is selected afterwards.
    void replace(std::vector<std::string> lines);
    // -1 clears the selection; other out-of-range rows are ignored.
    void setSelected(int row);

private:
    std::vector<std::string> lines_;
    int selected_ = -1;
    CommandListObserver* observer_ = nullptr;
};

} // namespace litrion
