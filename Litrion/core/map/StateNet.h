#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "Amounts.h"

namespace litrion {

// The surface of the box of capacities cut open and laid flat, as a grid of cells:
// one cell per lattice point of each face. Every move leaves a vessel it touches
// empty or full, so every state a pupil can reach after the first move is a point
// of this surface, and a pour between two vessels runs along a straight line of
// the face where the third one stays put: the billiard drawing of two vessels,
// extended to three.
//
// With the present vessels called U, V, W in the order A, B, C (absent ones are
// left out), the net is a cross: a row of four faces that go round the V axis,
// W = 0 in the middle with U to the right and V upwards, then U = full, W = full
// and, on the left, U = 0; the V faces sit above (V = full) and below (V = 0) the
// middle one. Faces next to each other in the net share the edge they meet at, so
// the two copies of a state on that edge are neighbouring cells across the fold.
// Two present vessels give the one rectangle of U and V, one vessel a segment.
//
// Cells are numbered from the top left, x to the right, y downwards.
class StateNet {
public:
    struct Cell {
        std::int32_t x = 0;
        std::int32_t y = 0;
        bool operator==(const Cell&) const = default;
    };

    // One face: the states whose `fixedVessel` holds `fixedAmount` (every state when
    // fixedVessel is None), drawn with amount[across] along x and amount[down] along y.
    struct Face {
        static constexpr int None = -1;

        int fixedVessel = None;
        std::int32_t fixedAmount = 0;
        int across = None;  // the vessel whose amount moves a state along x, or None
        int down = None;    // ... along y
        Cell origin;        // the cell of amounts 0, 0 on this face
        std::int32_t stepX = 1;  // +1 or -1: which way a larger amount goes
        std::int32_t stepY = 1;
        Cell corner;        // top-left cell of the face's rectangle
        std::int32_t width = 0;
        std::int32_t height = 0;

        bool holds(const Amounts& amounts) const
        {
            return fixedVessel == None || amounts[static_cast<std::size_t>(fixedVessel)] == fixedAmount;
        }
        bool contains(Cell cell) const
        {
            return cell.x >= corner.x && cell.x < corner.x + width && cell.y >= corner.y && cell.y < corner.y + height;
        }
    };

    // Capacities of 0 and above; every face's side must fit in 32 bits.
    explicit StateNet(const Amounts& capacities);

    const Amounts& capacities() const { return Capacities; }
    const std::vector<Face>& faces() const { return Faces; }
    std::int32_t width() const { return Width; }
    std::int32_t height() const { return Height; }

    // The state a cell stands for, or nothing off the net.
    std::optional<Amounts> stateAt(Cell cell) const;
    std::optional<Amounts> stateOn(const Face& face, Cell cell) const;
    // The cell of `amounts` on `face`, which must hold it.
    Cell cellOn(const Face& face, const Amounts& amounts) const;
    // Every cell that stands for `amounts`, one per face it lies on, in the order of
    // faces(); none for a state inside the box.
    std::vector<Cell> copies(const Amounts& amounts) const;

private:
    Amounts Capacities;
    std::vector<Face> Faces;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

} // namespace litrion
