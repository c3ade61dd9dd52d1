#include "FaceIndex.h"

namespace litrion {

namespace {

std::uint64_t saturatingAdd(std::uint64_t a, std::uint64_t b)
{
    return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}

// Amounts low..capacity-low: a rim of 1 is cut off where an earlier face holds it.
// Capacities stay below 2^31, so a product of two extents stays below 2^64.
std::uint64_t extent(std::int32_t low, std::int32_t capacity)
{
    const std::int64_t count = static_cast<std::int64_t>(capacity) - 2 * static_cast<std::int64_t>(low) + 1;
    return count > 0 ? static_cast<std::uint64_t>(count) : 0;
}

} // namespace

FaceIndex::Layout FaceIndex::layout(const Amounts& capacities)
{
    Layout faces{};
    std::uint64_t offset = 0;
    for (std::size_t vessel = 0; vessel < 3; ++vessel) {
        if (capacities[vessel] <= 0) {
            faces[2 * vessel].offset = faces[2 * vessel + 1].offset = offset;
            continue;
        }
        // The other two vessels; the face is a grid of outer rows of inner cells.
        const auto [outer, inner] = othersOf(vessel);
        // A present vessel that comes earlier has its empty and full states on its own faces.
        const auto low = [&](std::size_t other) { return other < vessel && capacities[other] > 0 ? 1 : 0; };
        const std::int32_t outerLow = low(outer);
        const std::int32_t innerLow = low(inner);
        const std::uint64_t innerSize = extent(innerLow, capacities[inner]);
        for (int side = 0; side < 2; ++side) {
            Face& face = faces[2 * vessel + side];
            face.outer = outer;
            face.inner = inner;
            face.outerLow = outerLow;
            face.innerLow = innerLow;
            face.rows = extent(outerLow, capacities[outer]);
            face.columns = innerSize;
            face.size = face.rows * innerSize;
            face.offset = offset;
            face.step[outer] = innerSize;
            face.step[inner] = 1;
            face.base = offset - static_cast<std::uint64_t>(outerLow) * innerSize - static_cast<std::uint64_t>(innerLow);
            offset = saturatingAdd(offset, face.size);
        }
    }
    return faces;
}

// For a box too large to search the sums wrap around unheeded: no search asks for its bits.
void FaceIndex::placeBits()
{
    constexpr std::uint32_t WordShift = 6;
    constexpr std::uint32_t WidestShift = 3;  // tiles of 8 by 8 where the face is as wide
    // The amounts a vessel takes off its bounds: from 1 to its capacity less 1, or
    // only 0 for an absent vessel, which has no bounds.
    Amounts offBounds{};
    for (std::size_t vessel = 0; vessel < 3; ++vessel) {
        Low[vessel] = Capacities[vessel] > 0 ? 1 : 0;
        offBounds[vessel] = Capacities[vessel] > 0 ? Capacities[vessel] - 1 : 1;
    }
    std::uint64_t base = 0;
    for (std::size_t face = 0; face < Planes.size(); ++face) {
        if (Capacities[face / 2] <= 0)
            continue;
        const auto [outer, inner] = othersOf(face / 2);
        const auto rows = static_cast<std::uint64_t>(offBounds[outer]);
        const auto columns = static_cast<std::uint64_t>(offBounds[inner]);
        if (rows == 0 || columns == 0)
            continue;
        Plane& plane = Planes[face];
        // A face narrower than 8 takes tiles as narrow as it is, and taller.
        while (plane.widthShift < WidestShift && (std::uint64_t{1} << plane.widthShift) < columns)
            ++plane.widthShift;
        plane.heightShift = WordShift - plane.widthShift;
        plane.across = (columns + (std::uint64_t{1} << plane.widthShift) - 1) >> plane.widthShift;
        plane.base = base;
        const std::uint64_t down = (rows + (std::uint64_t{1} << plane.heightShift) - 1) >> plane.heightShift;
        base += (down * plane.across) << WordShift;
    }
    for (std::size_t first = 0; first < 3; ++first)
        for (std::size_t next = first + 1; next < 3; ++next)
            for (std::uint32_t sides = 0; sides < 4; ++sides) {
                EdgeBase[edgeOf(first, sides >> 1, next, sides & 1)] = base;
                if (Capacities[first] > 0 && Capacities[next] > 0)
                    base += static_cast<std::uint64_t>(offBounds[3 - first - next]);
            }
    CornerBase = base;
    if (Capacities[0] > 0 && Capacities[1] > 0 && Capacities[2] > 0)
        base += 8;
    BitSize = base;
}

std::uint64_t FaceIndex::cellCount(const Amounts& capacities)
{
    const Layout faces = layout(capacities);
    return saturatingAdd(faces.back().offset, faces.back().size);
}

FaceIndex::FaceIndex(const Amounts& capacities)
    : Capacities(capacities)
    , Faces(layout(capacities))
    , Size(cellCount(capacities))
{
    for (std::size_t vessel = 0; vessel < 3; ++vessel)
        if (capacities[vessel] > 0)
            PresentFaces |= 3u << (2 * vessel);
    placeBits();
}

} // namespace litrion
