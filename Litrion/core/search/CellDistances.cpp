#include "CellDistances.h"

namespace litrion {

// The numbers are left unwritten: the system backs a page of them only when the
// search first writes there, and a goal near the pupil costs the pages near the
// goal alone.
void CellDistances::allocate(std::uint64_t cells, bool wide)
{
    Cells = cells;
    Narrow.reset();
    Wide.reset();
    if (wide)
        Wide.reset(new std::uint32_t[cells]);
    else
        Narrow.reset(new std::uint16_t[cells]);
}

void CellDistances::admit(std::uint32_t distance, const CellBits& written)
{
    if (Wide || distance <= NarrowMost)
        return;
    Wide.reset(new std::uint32_t[Cells]);
    for (std::uint64_t cell = 0; cell < Cells; ++cell)
        if (written.has(cell))
            Wide[cell] = Narrow[cell];
    Narrow.reset();
}

} // namespace litrion
