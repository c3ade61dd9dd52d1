#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Amounts.h"
#include "StateMap.h"

namespace litrion {

// The pupil's path as the map draws it: a line for each move, between the copies of its
// two states that share a face (dashed through the inside of the box when none do), and
// on each cell the numbers of the moves that ended there. A line walked many times is
// kept once, and a cell keeps the two first numbers and whether more follow, which is
// all it has room for. A move made or taken back changes the marks by one line and one
// number, so a path of a hundred thousand moves is followed as cheaply as one of three.
class PathMarks {
public:
    struct Line {
        StateNet::Cell from;
        StateNet::Cell to;
        bool throughBox = false;
        bool operator==(const Line&) const = default;
    };
    // The numbers of the moves that ended on one cell, in order.
    struct Label {
        std::size_t first = 0;
        std::size_t second = 0;
        std::size_t count = 0;
        bool operator==(const Label&) const = default;
        // "4", "4,9", "4,9,…"
        std::string text() const;
    };

    // The marks of `path` (the states passed through, the current one last) on `map`, worked out whole.
    void assign(const StateMap& map, std::span<const Amounts> path);
    // The path last given has one state more at its end, or one fewer: it is `path` now.
    void step(const StateMap& map, std::span<const Amounts> path);

    // Each line once, in the order first walked.
    std::vector<Line> lines() const;
    // By cell, (x, y).
    const std::map<std::pair<int, int>, Label>& labels() const { return labels_; }

private:
    using LineKey = std::tuple<int, int, int, int>;
    struct Walked {
        Line line;
        std::size_t times = 0;
    };
    void add(const StateMap& map, std::span<const Amounts> path);
    void removeLast();
    void label(StateNet::Cell cell, std::size_t move);
    void unlabel(StateNet::Cell cell);

    std::vector<Walked> walked_;
    std::map<LineKey, std::size_t> lineAt_;  // where in walked_
    std::vector<std::optional<Line>> moves_;  // each move's line; none when a state is off the map
    std::map<std::pair<int, int>, Label> labels_;
    std::size_t states_ = 0;
};

} // namespace litrion
