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
std::uint64_t FaceIndex::tile(Layout& faces)
{
    constexpr std::uint32_t LineShift = 9;  // 512 bits to a cache line
    constexpr std::uint32_t WidestShift = 5;
    std::uint64_t base = 0;
    for (Face& face : faces) {
        if (face.size == 0)
            continue;
        // A face narrower than 32 takes tiles as narrow as it is, and taller.
        std::uint32_t widthShift = 0;
        while (widthShift < WidestShift && (std::uint64_t{1} << widthShift) < face.columns)
            ++widthShift;
        Tiles& tiles = face.tiles;
        tiles.base = base;
        tiles.widthShift = widthShift;
        tiles.heightShift = LineShift - widthShift;
        const std::uint64_t across = (face.columns + (std::uint64_t{1} << widthShift) - 1) >> widthShift;
        const std::uint64_t down = (face.rows + (std::uint64_t{1} << tiles.heightShift) - 1) >> tiles.heightShift;
        tiles.rowBits = across << LineShift;
        base += down * tiles.rowBits;
    }
    return base;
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
    BitSize = tile(Faces);
    for (std::size_t vessel = 0; vessel < 3; ++vessel)
        if (capacities[vessel] > 0)
            PresentFaces |= 3u << (2 * vessel);
}

} // namespace litrion
