#include "PathMarks.h"

#include <cstdint>

namespace litrion {

namespace {

using Cell = StateNet::Cell;

// The face a cell of the net belongs to.
std::size_t faceOf(const StateNet& net, Cell cell)
{
    const auto& faces = net.faces();
    for (std::size_t i = 0; i < faces.size(); ++i)
        if (faces[i].contains(cell))
            return i;
    return faces.size();
}

// A move is drawn between the copies of its two states that share a face, so it
// runs along that face; a pour through the inside of the box joins the nearest
// copies, dashed, since it leaves the surface.
std::optional<PathMarks::Line> lineOf(const StateMap& map, const Amounts& from, const Amounts& to)
{
    std::optional<PathMarks::Line> best;
    std::int64_t bestScore = 0;
    for (const Cell a : map.copies(from)) {
        for (const Cell b : map.copies(to)) {
            const std::int64_t dx = a.x - b.x;
            const std::int64_t dy = a.y - b.y;
            const bool apart = faceOf(map.net(), a) != faceOf(map.net(), b);
            const std::int64_t score = (apart ? std::int64_t{1} << 62 : 0) + dx * dx + dy * dy;
            if (!best || score < bestScore) {
                best = PathMarks::Line{a, b, apart};
                bestScore = score;
            }
        }
    }
    return best;
}

} // namespace

std::string PathMarks::Label::text() const
{
    std::string text = std::to_string(first);
    // In two appends: GCC 12 at -O2 takes `"," + std::to_string(...)` for an overlapping copy.
    if (count >= 2) {
        text += ',';
        text += std::to_string(second);
    }
    if (count >= 3)
        text += ",…";
    return text;
}

void PathMarks::assign(const StateMap& map, std::span<const Amounts> path)
{
    walked_.clear();
    lineAt_.clear();
    moves_.clear();
    labels_.clear();
    states_ = path.empty() ? 0 : 1;
    for (std::size_t states = 2; states <= path.size(); ++states)
        add(map, path.first(states));
}

void PathMarks::step(const StateMap& map, std::span<const Amounts> path)
{
    if (states_ > 0 && path.size() == states_ + 1)
        add(map, path);
    else if (path.size() > 0 && path.size() + 1 == states_)
        removeLast();
    else
        assign(map, path);
}

std::vector<PathMarks::Line> PathMarks::lines() const
{
    std::vector<Line> lines;
    lines.reserve(walked_.size());
    for (const Walked& walked : walked_)
        lines.push_back(walked.line);
    return lines;
}

// Each state is numbered on the copy the move into it ends at; the start, on the copy
// the first move leaves from.
void PathMarks::add(const StateMap& map, std::span<const Amounts> path)
{
    const std::size_t move = path.size() - 1;
    const std::optional<Line> line = lineOf(map, path[move - 1], path[move]);
    moves_.push_back(line);
    states_ = path.size();
    if (!line)
        return;
    const LineKey key{line->from.x, line->from.y, line->to.x, line->to.y};
    const auto [at, added] = lineAt_.try_emplace(key, walked_.size());
    if (added)
        walked_.push_back({*line, 0});
    ++walked_[at->second].times;
    if (move == 1)
        label(line->from, 0);
    label(line->to, move);
}

void PathMarks::removeLast()
{
    const std::size_t move = moves_.size();
    const std::optional<Line> line = moves_.back();
    moves_.pop_back();
    --states_;
    if (!line)
        return;
    // Moves are taken back last first, so a line no other move walks is the last one kept.
    const auto at = lineAt_.find({line->from.x, line->from.y, line->to.x, line->to.y});
    if (--walked_[at->second].times == 0) {
        walked_.erase(walked_.begin() + static_cast<std::ptrdiff_t>(at->second));
        lineAt_.erase(at);
    }
    unlabel(line->to);
    if (move == 1)
        unlabel(line->from);
}

void PathMarks::label(Cell cell, std::size_t move)
{
    Label& label = labels_[{cell.x, cell.y}];
    if (label.count == 0)
        label.first = move;
    else if (label.count == 1)
        label.second = move;
    ++label.count;
}

void PathMarks::unlabel(Cell cell)
{
    // The number taken off is the largest; a cell shows only the first two.
    const auto at = labels_.find({cell.x, cell.y});
    if (at == labels_.end())
        return;
    Label& label = at->second;
    if (--label.count == 0)
        labels_.erase(at);
    else if (label.count == 1)
        label.second = 0;
}

} // namespace litrion
