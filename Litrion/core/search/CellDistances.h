#pragma once

#include <cstdint>
#include <memory>

#include "CellBits.h"

namespace litrion {

// A number of moves per cell, written only where a search settles it. The first
// write to a page of memory is what a large search pays most for, so a distance
// takes one byte: its excess over the least distance of its block, the cells of one
// word of a CellBits, which is the first one settled there as a search settles
// nearer cells first. Neighbouring states of a puzzle lie at like distances, and
// only when a block spans more than a byte's worth are the numbers widened to 32
// bits each, once and for all.
class CellDistances {
public:
    // Room for `cells` cells, none of them written. `wide` at once when every cell
    // is to be written through wide().
    void allocate(std::uint64_t cells, bool wide);
    std::uint32_t operator[](std::uint64_t cell) const
    {
        return Wide ? Wide[cell] : Base[cell / CellBits::WordCells] + Excess[cell];
    }
    // Sets the distance of a cell that `settled`, the cells set so far, does not have.
    void set(std::uint64_t cell, std::uint32_t distance, const CellBits& settled)
    {
        if (!Wide) {
            std::uint32_t& base = Base[cell / CellBits::WordCells];
            if (settled.noneInWordOf(cell))
                base = distance;
            const std::uint32_t excess = distance - base;  // wraps round below the base
            if (excess <= UINT8_MAX) {
                Excess[cell] = static_cast<std::uint8_t>(excess);
                return;
            }
            widen(settled);
        }
        Wide[cell] = distance;
    }
    std::uint32_t* wide() { return Wide.get(); }

private:
    void widen(const CellBits& settled);

    std::uint64_t Cells = 0;
    std::unique_ptr<std::uint8_t[]> Excess;
    std::unique_ptr<std::uint32_t[]> Base;  // one per block, written with its first cell
    std::unique_ptr<std::uint32_t[]> Wide;
};

} // namespace litrion
