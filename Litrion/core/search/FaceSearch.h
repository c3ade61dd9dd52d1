#pragma once

#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

#include "Amounts.h"
#include "CellBits.h"
#include "FaceIndex.h"
#include "MoveRule.h"
#include "Operation.h"
#include "SolverGoal.h"

#if defined(__GNUC__) || defined(__clang__)
#define LITRION_INLINE [[gnu::always_inline]] inline
#else
#define LITRION_INLINE inline
#endif

namespace litrion {

// Breadth-first search over the box's faces. One bit per face state answers "seen
// already?": that is asked for every move tried, and the bits, laid out in tiles
// (FaceIndex::bitOf), stay in the cache where anything wider would not. Only two levels of the search are held as
// explicit states at any time. A search for a goal also logs, for every state it
// reaches in turn, the move that reached it and how many states it reached itself:
// one byte per reachable state, written one after another rather than scattered over
// the faces, and nothing for the cells never reached. A large search pays above all
// for the first write to each page of memory, and a byte a state keeps that small.
// The path is read back through the log and needs no state decoded. The start, when
// it lies inside the box, takes the one cell FaceIndex keeps past the faces.
//
// The caller has checked the capacities (0 and above), the start (within them) and
// that FaceIndex::cellCount(capacities) is below UINT32_MAX.
class FaceSearch {
public:
    enum class Outcome { Found, Exhausted, Cancelled };

    FaceSearch(const Amounts& capacities, const Amounts& start);

    // Stops at the first state that meets `goal`, or explores everything, without
    // keeping links, when `goal` is null. `cancel`, when given, is polled every few
    // thousand states, and `progress` then learns how many states have been reached.
    Outcome run(const SolverGoal* goal, const std::atomic<bool>* cancel,
        std::atomic<std::uint64_t>* progress = nullptr);

    // The moves from the start to the state that met the goal (after Found).
    std::vector<Operation> pathToGoal() const;

    // From this many cells on, a search for a goal logs half a byte per state, the
    // number of states it reached, and not the move: the search's memory is then
    // about five eighths of a byte per cell, and the moves of the path are found by
    // a second search within run() that stops at the goal.
    static constexpr std::uint64_t HalfLogFrom = std::uint64_t{1} << 28;
    // Another bound for that, to hold both logs against each other on small puzzles.
    void logHalvesFrom(std::uint64_t cells) { HalvesFrom = cells; }

    // Has the next run write the fewest moves to every state it reaches into
    // `depths`, one entry per cell (FaceIndex::size() + 1 of them), and leave the
    // cells it never reaches as they are. The state map colours its cells by them.
    void recordDepths(std::uint32_t* depths) { Depths = depths; }
    // After a run: one bit per state in FaceIndex::bitOf's places, set for the states
    // reached; the search keeps none.
    CellBits takeSeen() { return std::move(Seen); }

    std::uint64_t visitedCount() const { return Visited; }
    std::uint32_t maxDepth() const { return Depth; }
    // Largest memory the search's own arrays have held.
    std::uint64_t bytesUsed() const;

private:
    // A state of a level, with the face it lies on alone, or Rim.
    struct Node {
        Amounts water;
        std::uint32_t kind;
    };
    static constexpr std::uint32_t Rim = 6;  // on an edge or a corner, inside the box, or any state of few vessels

    bool expand(const Amounts& node, const SolverGoal* goal);
    template <MoveRule::Move move>
    bool tryMove(const Amounts& node, std::uint32_t faces, const SolverGoal* goal);
    // What the moves of a state on a face alone read, copied out of the members
    // into one value of the search's own: no write to the bits can then be taken to
    // change it, and it stays in registers.
    struct Places {
        std::uint64_t* words;
        std::array<FaceIndex::Plane, 6> planes;
        std::array<std::uint64_t, 12> edges;
        std::uint64_t corners;
        Amounts capacity;
    };
    Places places();
    // A state on the face `face` alone, all three vessels present: where each move
    // lands follows from the vessels it touches, and is known at compile time but
    // for the two ways a pour can end. The twelve moves are one run of straight
    // code: GCC inlines none of these by itself, and a call per move costs more than
    // the move.
    template <std::size_t face>
    LITRION_INLINE bool expandOnFace(const Places& at, Amounts node, const SolverGoal* goal);
    template <std::size_t face, std::size_t... move>
    LITRION_INLINE bool movesOnFace(const Places& at, Amounts node, const SolverGoal* goal, std::index_sequence<move...>);
    template <std::size_t face, MoveRule::Move move>
    LITRION_INLINE bool moveOnFace(const Places& at, Amounts node, const SolverGoal* goal);
    // The state after the move is passed by value, so that it stays in registers
    // unless it is new.
    template <std::size_t face>
    LITRION_INLINE bool toFace(const Places& at, Amounts after, Operation op, const SolverGoal* goal);
    template <std::size_t first, std::uint32_t firstSide, std::size_t next, std::uint32_t nextSide>
    LITRION_INLINE bool toEdge(const Places& at, Amounts after, Operation op, const SolverGoal* goal);
    bool toCorner(const Places& at, Amounts after, Operation op, const SolverGoal* goal);
    std::uint32_t kindOf(std::uint32_t faces) const
    {
        return Fast && (faces & (faces - 1)) == 0 && faces != 0 ? static_cast<std::uint32_t>(std::countr_zero(faces)) : Rim;
    }
    bool reached(Amounts water, Operation op, std::uint32_t kind, const SolverGoal* goal);
    Outcome search(const SolverGoal* goal, const std::atomic<bool>* cancel, std::atomic<std::uint64_t>* progress);
    // The place in the log of each state of the path, the start left out.
    std::vector<std::uint64_t> placesOnPath() const;
    Outcome traceMoves(const std::atomic<bool>* cancel, std::atomic<std::uint64_t>* progress);

    MoveRule Rule;
    FaceIndex Faces;
    Amounts Start;
    std::uint64_t StartBit;
    // The log, one entry per state reached with the start at 0: the Operation that
    // reached it times LogMove, plus the number of states it reached. The states of a
    // level are logged, and expanded, in the same order, so the children of a state
    // follow one another in the next level, and a state's parent is found by counting.
    static constexpr unsigned LogMove = 16;
    std::vector<std::uint8_t> Log;
    std::uint64_t Expanding = 0;  // place in the log of the state being expanded
    std::uint64_t Found = 0;  // place in the log of the state that met the goal
    std::uint64_t HalvesFrom = HalfLogFrom;
    bool Halves = false;  // the log holds two states' counts a byte
    bool Tracing = false;  // the second search after a log of halves
    std::vector<std::uint64_t> Traced;  // places of the path's states but the start
    std::vector<Operation> TracedMoves;
    CellBits Seen;
    std::vector<Node> Frontier;
    std::vector<Node> Next;
    bool Fast = false;  // every face wide enough for square tiles: expandOnFace() for a state on one face
    std::uint64_t Visited = 0;
    std::uint32_t Depth = 0;
    std::uint32_t* Depths = nullptr;
};

} // namespace litrion
