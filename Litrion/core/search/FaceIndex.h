#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <span>

#include "Amounts.h"

namespace litrion {

// Dense numbering of the states on the surface of the capacity box. Every move
// leaves one of the vessels it touches empty or full, so apart from the start
// every reachable state lies on such a face; numbering only the faces keeps the
// search's memory in proportion to the surface, not the volume, with no hashing.
//
// Faces come in the order A=0, A=cap, B=0, B=cap, C=0, C=cap; an absent vessel
// (capacity 0) has no faces of its own and its amount is always 0. A state belongs
// to the first face it lies on, so a later face leaves out the rim it shares with
// an earlier one and every surface state has exactly one number. The states inside
// the box all share the one number past the faces: at most one of them, the start,
// is ever met in a search.
class FaceIndex {
private:
    // Where a face's bits lie: tiles of 2^heightShift rows of 2^widthShift cells,
    // one cache line each, row after row of tiles.
    struct Tiles {
        std::uint64_t base = 0;
        std::uint64_t rowBits = 0;  // bits in a row of tiles
        std::uint32_t widthShift = 0;
        std::uint32_t heightShift = 0;

        std::uint64_t place(std::uint64_t row, std::uint64_t column) const
        {
            const std::uint64_t across = (std::uint64_t{1} << widthShift) - 1;
            const std::uint64_t down = (std::uint64_t{1} << heightShift) - 1;
            return base + (row >> heightShift) * rowBits + ((column >> widthShift) << (widthShift + heightShift))
                + ((row & down) << widthShift) + (column & across);
        }
    };

public:
    // Searches number cells, and places in their logs, in 32 bits, with one more
    // cell for a start inside the box.
    static constexpr std::uint64_t MaxSearchCells = UINT32_MAX - 2;

    // Number of surface states for these capacities (0 and above), saturating at
    // UINT64_MAX instead of overflowing, so it can be checked before any allocation.
    static std::uint64_t cellCount(const Amounts& capacities);

    explicit FaceIndex(const Amounts& capacities);

    // The two vessels other than `vessel`, in order: the rows and the cells of a row
    // of its faces.
    static constexpr std::array<std::size_t, 2> othersOf(std::size_t vessel)
    {
        return {vessel == 0 ? std::size_t{1} : 0, vessel == 2 ? std::size_t{1} : 2};
    }

    // Number of states on the faces; size() itself numbers the states inside.
    std::uint64_t size() const { return Size; }

    std::uint64_t indexOf(std::span<const std::int32_t, 3> amounts) const
    {
        return indexOn(facesUnder(amounts), amounts);
    }

    bool isOnFace(std::span<const std::int32_t, 3> amounts) const { return facesUnder(amounts) != 0; }

    // The faces a state lies on, as a mask: bit 2*vessel for the vessel's empty
    // face, the next bit for its full one.
    std::uint32_t facesUnder(std::span<const std::int32_t, 3> amounts) const
    {
        return withVessel(withVessel(withVessel(0, VesselA, amounts[0]), VesselB, amounts[1]), VesselC, amounts[2]);
    }

    // The mask `faces` after `vessel` comes to hold `amount`. A move changes one or
    // two vessels, so the search updates the mask of the state it moves from
    // instead of testing all six faces again.
    std::uint32_t withVessel(std::uint32_t faces, std::size_t vessel, std::int32_t amount) const
    {
        const std::uint32_t bounds =
            static_cast<std::uint32_t>(amount == 0) | static_cast<std::uint32_t>(amount == Capacities[vessel]) << 1;
        return (faces & ~(3u << (2 * vessel))) | ((bounds << (2 * vessel)) & PresentFaces);
    }

    // The number of a state whose mask is `faces`. Apart from the rare state inside
    // the box, neither finding the face nor the number within it branches on the
    // state or indexes by it: the search calls this for every move it tries.
    std::uint64_t indexOn(std::uint32_t faces, std::span<const std::int32_t, 3> amounts) const
    {
        if (faces == 0)
            return Size;
        const Face& face = Faces[static_cast<std::size_t>(std::countr_zero(faces))];
        return face.base + static_cast<std::uint64_t>(amounts[0]) * face.step[0]
            + static_cast<std::uint64_t>(amounts[1]) * face.step[1]
            + static_cast<std::uint64_t>(amounts[2]) * face.step[2];
    }

    // How far apart the numbers of two states on the faces `faces` are when they
    // differ by one litre in `vessel`, and in nothing else.
    std::uint64_t stepOn(std::uint32_t faces, std::size_t vessel) const
    {
        return Faces[static_cast<std::size_t>(std::countr_zero(faces))].step[vessel];
    }

    // A second numbering, for the bit sets that ask "met already?" of every move
    // tried. A layer of a search runs across a face in diagonal lines, and each move
    // carries it to such lines on other faces; row by row, every point of them would
    // be a cache line and a large puzzle's bits would leave the cache. So each face
    // is cut into tiles of one cache line's 512 states, 16 rows of 32 where the face
    // is as wide, and a line crosses a tile in many points. Rows are padded to whole
    // tiles, at most doubling the bits of a narrow face; bitSize() is the place of
    // the states inside the box.
    std::uint64_t bitSize() const { return BitSize; }

    std::uint64_t bitOf(std::span<const std::int32_t, 3> amounts) const
    {
        return bitOn(facesUnder(amounts), amounts);
    }

    std::uint64_t bitOn(std::uint32_t faces, std::span<const std::int32_t, 3> amounts) const
    {
        if (faces == 0)
            return BitSize;
        const Face& face = Faces[static_cast<std::size_t>(std::countr_zero(faces))];
        return face.tiles.place(static_cast<std::uint64_t>(amounts[face.outer] - face.outerLow),
            static_cast<std::uint64_t>(amounts[face.inner] - face.innerLow));
    }

    // Calls visit(cell, bit) for every state on the faces in the order of their
    // numbers, and last for the place of the states inside the box.
    template <typename Visit>
    void forEachCell(Visit visit) const
    {
        std::uint64_t cell = 0;
        for (const Face& face : Faces)
            for (std::uint64_t row = 0; row < face.rows; ++row)
                for (std::uint64_t column = 0; column < face.columns; ++column)
                    visit(cell++, face.tiles.place(row, column));
        visit(Size, BitSize);
    }

private:
    struct Face {
        // The number of a state on this face is base + the sum of amount * step, in
        // wrap-around unsigned arithmetic: base already takes off the rims left out.
        std::uint64_t base;
        std::array<std::uint64_t, 3> step;
        std::uint64_t offset;  // number of the face's first state
        std::uint64_t size;
        // The face as rows of the outer vessel's amounts, of cells of the inner's,
        // both counted from the first amount the face holds.
        std::size_t outer;
        std::size_t inner;
        std::int32_t outerLow;
        std::int32_t innerLow;
        std::uint64_t rows;
        std::uint64_t columns;
        Tiles tiles;
    };

    using Layout = std::array<Face, 6>;  // the empty and the full face of A, B and C

    // Faces of absent vessels are left with size 0.
    static Layout layout(const Amounts& capacities);
    // Lays the faces' tiles out one after another; returns the bits they take.
    static std::uint64_t tile(Layout& faces);

    Amounts Capacities;
    Layout Faces;
    std::uint32_t PresentFaces = 0;  // the faces of the vessels present
    std::uint64_t Size = 0;
    std::uint64_t BitSize = 0;
};

} // namespace litrion
