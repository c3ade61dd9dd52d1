/*
 * Lays the box surface out as a flat grid and converts between its cells and vessel amounts. The
 * constructor builds one face for one or two present vessels and six for three, places them and
 * sizes the grid; the const queries only read that face list. stateOn and cellOn map one face each
 * way, stateAt finds the face containing a cell, and copies gathers a state's cell on each face
 * that holds it.
 */
#include "StateNet.h"

namespace litrion {

namespace {

using Face = StateNet::Face;

// A face's side along one axis: its first cell and how many cells it spans.
struct Side {
    std::int32_t first;
    std::int32_t count;
};

// A step of +1 puts amount 0 at origin and the full amount after it; -1 puts the full amount
// before it, so the side starts capacity cells before origin. Either way it spans capacity + 1
// cells, for the amounts 0 through capacity.
Side sideOf(std::int32_t origin, std::int32_t step, std::int32_t capacity)
{
    return step > 0 ? Side{origin, capacity + 1} : Side{origin - capacity, capacity + 1};
}

// An Axis left at its defaults has no vessel and counts as capacity 0, a side of one cell, which
// gives the segment of a single vessel its height of 1.
struct Axis {
    int vessel = Face::None;
    std::int32_t origin = 0;
    std::int32_t step = 1;
};

Face makeFace(const Amounts& capacities, int fixedVessel, std::int32_t fixedAmount, Axis across, Axis down)
{
    const auto capacity = [&](int vessel) {
        return vessel == Face::None ? 0 : capacities[static_cast<std::size_t>(vessel)];
    };
    const Side x = sideOf(across.origin, across.step, capacity(across.vessel));
    const Side y = sideOf(down.origin, down.step, capacity(down.vessel));
    return {fixedVessel, fixedAmount, across.vessel, down.vessel, {across.origin, down.origin}, across.step, down.step,
        {x.first, y.first}, x.count, y.count};
}

} // namespace

StateNet::StateNet(const Amounts& capacities)
    : Capacities(capacities)
{
    std::vector<int> present;
    for (int vessel = 0; vessel < 3; ++vessel)
        if (capacities[static_cast<std::size_t>(vessel)] > 0)
            present.push_back(vessel);
    // With no vessel present the net keeps no faces and a size of 0 by 0.
    if (present.empty())
        return;
    const int u = present[0];
    const std::int32_t cu = capacities[static_cast<std::size_t>(u)];
    if (present.size() == 1) {
        Faces.push_back(makeFace(capacities, Face::None, 0, {u, 0, 1}, {}));
    } else if (present.size() == 2) {
        const int v = present[1];
        const std::int32_t cv = capacities[static_cast<std::size_t>(v)];
        // V counts down from row cv, so V = full is the top row and V = 0 the bottom one, as on
        // the middle face of three vessels.
        Faces.push_back(makeFace(capacities, Face::None, 0, {u, 0, 1}, {v, cv, -1}));
    } else {
        const int v = present[1];
        const int w = present[2];
        const std::int32_t cv = capacities[static_cast<std::size_t>(v)];
        const std::int32_t cw = capacities[static_cast<std::size_t>(w)];
        // The middle face's corner of U = 0, V = full; the W faces fold away from it
        // on every side, so the strip round V reads U = 0 | W = 0 | U = full | W = full.
        const std::int32_t x0 = cw + 1;
        // One column and one row are left for each W face: with capacities 8, 5, 3 for U, V, W, x0
        // = y0 = 4, and the middle face spans x 4..12 and y 4..9.
        const std::int32_t y0 = cw + 1;
        const Axis upV{v, y0 + cv, -1};
        const Axis alongU{u, x0, 1};
        Faces.push_back(makeFace(capacities, u, 0, {w, x0 - 1, -1}, upV));
        Faces.push_back(makeFace(capacities, w, 0, alongU, upV));
        // Each face in the row starts one cell past the one before: with 8, 5, 3 the U = 0 face
        // takes x 0..3, U = full x 13..16, and W = full x 17..25 with U = 0 at x 25.
        Faces.push_back(makeFace(capacities, u, cu, {w, x0 + cu + 1, 1}, upV));
        Faces.push_back(makeFace(capacities, w, cw, {u, x0 + 2 * cu + cw + 2, -1}, upV));
        // The V faces share the middle face's columns, with W growing away from it: with 8, 5, 3
        // they take rows 0..3 and 10..13.
        Faces.push_back(makeFace(capacities, v, cv, alongU, {w, y0 - 1, -1}));
        Faces.push_back(makeFace(capacities, v, 0, alongU, {w, y0 + cv + 1, 1}));
    }
    // The grid size comes from the faces' right and bottom edges: 26 by 14 for 8, 5, 3. Cells in
    // the cross's empty corners belong to no face.
    for (const Face& face : Faces) {
        Width = std::max(Width, face.corner.x + face.width);
        Height = std::max(Height, face.corner.y + face.height);
    }
}

std::optional<Amounts> StateNet::stateOn(const Face& face, Cell cell) const
{
    if (!face.contains(cell))
        return std::nullopt;
    Amounts amounts{0, 0, 0};
    if (face.fixedVessel != Face::None)
        amounts[static_cast<std::size_t>(face.fixedVessel)] = face.fixedAmount;
    // With step -1 a cell before the origin gives a positive amount: on the U = 0 face for W
    // capacity 3, x 0 gives (0 - 3) * -1 = 3. Vessels the face does not name stay 0.
    if (face.across != Face::None)
        amounts[static_cast<std::size_t>(face.across)] = (cell.x - face.origin.x) * face.stepX;
    if (face.down != Face::None)
        amounts[static_cast<std::size_t>(face.down)] = (cell.y - face.origin.y) * face.stepY;
    return amounts;
}

std::optional<Amounts> StateNet::stateAt(Cell cell) const
{
    // The face rectangles do not overlap, so the first face containing the cell is the only one.
    for (const Face& face : Faces)
        if (auto state = stateOn(face, cell))
            return state;
    return std::nullopt;
}

StateNet::Cell StateNet::cellOn(const Face& face, const Amounts& amounts) const
{
    const auto amount = [&](int vessel) { return vessel == Face::None ? 0 : amounts[static_cast<std::size_t>(vessel)]; };
    return {face.origin.x + amount(face.across) * face.stepX, face.origin.y + amount(face.down) * face.stepY};
}

std::vector<StateNet::Cell> StateNet::copies(const Amounts& amounts) const
{
    std::vector<Cell> cells;
    // With one or two vessels the single face holds every state, giving exactly one cell; with
    // three, a state with U = 0 and W = 0 and V strictly between gets two cells, one per face.
    for (const Face& face : Faces)
        if (face.holds(amounts))
            cells.push_back(cellOn(face, amounts));
    return cells;
}

} // namespace litrion
