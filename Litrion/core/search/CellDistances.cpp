#include "CellDistances.h"

namespace litrion {

// The numbers are left unwritten: the system backs a page of them only when the
// search first writes there, and a goal near the pupil costs the pages near the
// goal alone.
void CellDistances::allocate(std::uint64_t cells, bool wide)
{
    Cells = cells;
    Excess.reset();
    Base.reset();
    Wide.reset();
    if (wide) {
        Wide.reset(new std::uint32_t[cells]);
    } else {
        Excess.reset(new std::uint8_t[cells]);
        Base.reset(new std::uint32_t[cells / CellBits::WordCells + 1]);
    }
}

void CellDistances::widen(const CellBits& settled)
{
    std::unique_ptr<std::uint32_t[]> wide(new std::uint32_t[Cells]);
    for (std::uint64_t cell = 0; cell < Cells; ++cell)
        if (settled.has(cell))
            wide[cell] = Base[cell / CellBits::WordCells] + Excess[cell];
    Wide = std::move(wide);
    Excess.reset();
    Base.reset();
}

} // namespace litrion
