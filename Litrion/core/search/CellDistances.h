#pragma once

#include <cstdint>
#include <memory>

#include "CellBits.h"

namespace litrion {

// A number of moves per cell, written only where a search settles it. The first
// write to a page of memory is what a large search pays most for, and the distances
// of most puzzles stay below 2^16: the numbers start as 16 bits each and are widened
// to 32 only before a distance too large for 16 is set.
class CellDistances {
public:
    static constexpr std::uint32_t NarrowMost = UINT16_MAX;

    // Room for `cells` cells, none of them written. `wide` at once when every cell
    // is to be written through wide().
    void allocate(std::uint64_t cells, bool wide);
    std::uint32_t operator[](std::uint64_t cell) const { return Wide ? Wide[cell] : Narrow[cell]; }
    void set(std::uint64_t cell, std::uint32_t distance)
    {
        if (Wide)
            Wide[cell] = distance;
        else
            Narrow[cell] = static_cast<std::uint16_t>(distance);
    }
    // To be called before `distance` is set: widens the numbers when it does not fit,
    // keeping those of the cells `written` has.
    void admit(std::uint32_t distance, const CellBits& written);
    std::uint32_t* wide() { return Wide.get(); }

private:
    std::uint64_t Cells = 0;
    std::unique_ptr<std::uint16_t[]> Narrow;
    std::unique_ptr<std::uint32_t[]> Wide;
};

} // namespace litrion
