/*
 * Numbers the states on the faces of the capacity box as consecutive ranges, one per face. layout
 * walks the present vessels in order, two faces each, cuts off the rim an earlier present vessel
 * already covers and gives each face the next free offset. cellCount is the end of the last range,
 * and stateAt finds the range holding an index and splits the rest into the two free amounts.
 * Example, capacities {3, 5, 0}: A's faces hold 6 states each at offsets 0 and 6, B's faces drop
 * A's rim and hold 2 each at 12 and 14, giving 16 cells.
 */
#include "FaceIndex.h"

namespace litrion {

namespace {

std::uint64_t saturatingAdd(std::uint64_t a, std::uint64_t b)
{
    // Clamps at UINT64_MAX instead of wrapping around.
    return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}

// Amounts low..capacity-low: a rim of 1 is cut off where an earlier face holds it.
// Capacities stay below 2^31, so a product of two extents stays below 2^64.
std::uint64_t extent(std::int32_t low, std::int32_t capacity)
{
    // Capacity 5 with low 1 gives 5-2+1 = 4 amounts, 1..4; capacity 0 with low 1 gives -1, clamped
    // to 0.
    const std::int64_t count = static_cast<std::int64_t>(capacity) - 2 * static_cast<std::int64_t>(low) + 1;
    return count > 0 ? static_cast<std::uint64_t>(count) : 0;
}

} // namespace

std::vector<FaceIndex::Face> FaceIndex::layout(const Amounts& capacities)
{
    std::vector<Face> faces;
    std::uint64_t offset = 0;
    for (std::uint8_t vessel = 0; vessel < 3; ++vessel) {
        if (capacities[vessel] <= 0)
            continue;
        // The other two vessels in increasing order: vessel 0 gives 1 and 2, vessel 1 gives 0 and
        // 2, vessel 2 gives 0 and 1.
        const auto outer = static_cast<std::uint8_t>(vessel == 0 ? 1 : 0);
        const auto inner = static_cast<std::uint8_t>(vessel == 2 ? 1 : 2);
        // A present vessel that comes earlier has its empty and full states on its own faces.
        const auto low = [&](std::uint8_t other) { return other < vessel && capacities[other] > 0 ? 1 : 0; };
        for (std::int32_t level : {0, capacities[vessel]}) {
            Face face{};
            face.vessel = vessel;
            face.level = level;
            face.outer = outer;
            face.inner = inner;
            face.outerLow = low(outer);
            face.innerLow = low(inner);
            face.innerSize = extent(face.innerLow, capacities[inner]);
            face.size = extent(face.outerLow, capacities[outer]) * face.innerSize;
            face.offset = offset;
            // Saturating keeps offsets of a huge box from wrapping, so cellCount can report it as
            // too big.
            offset = saturatingAdd(offset, face.size);
            faces.push_back(face);
        }
    }
    return faces;
}

std::uint64_t FaceIndex::cellCount(const Amounts& capacities)
{
    const std::vector<Face> faces = layout(capacities);
    // With no present vessel there are no faces and no cells.
    return faces.empty() ? 0 : saturatingAdd(faces.back().offset, faces.back().size);
}

FaceIndex::FaceIndex(const Amounts& capacities)
    : Faces(layout(capacities))
    , Size(cellCount(capacities))
{
}

Amounts FaceIndex::stateAt(std::uint64_t index) const
{
    Amounts amounts{0, 0, 0};
    for (const Face& face : Faces) {
        // Unsigned subtraction makes an index below this face's offset wrap to a huge value, so
        // one comparison checks both ends of the range.
        if (index - face.offset < face.size) {
            const std::uint64_t rest = index - face.offset;
            amounts[face.vessel] = face.level;
            amounts[face.outer] = face.outerLow + static_cast<std::int32_t>(rest / face.innerSize);
            amounts[face.inner] = face.innerLow + static_cast<std::int32_t>(rest % face.innerSize);
            return amounts;
        }
    }
    // An index past every face, such as size() for a state inside the box, falls through to all
    // zeros.
    return amounts;
}

} // namespace litrion
