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
public:
    // Where the bits of the states on one face alone lie: tiles of one 64-bit word,
    // 2^heightShift rows of 2^widthShift cells, row after row of tiles. A layer of a
    // search runs across a face in slanting lines, and a word holds several points
    // of one; the tile's place is a few shifts and one multiplication, which every
    // move tried pays.
    struct Plane {
        std::uint64_t base = 0;    // place of the first tile
        std::uint64_t across = 0;  // tiles in a row of tiles
        std::uint32_t widthShift = 0;
        std::uint32_t heightShift = 0;

        std::uint64_t place(std::uint64_t row, std::uint64_t column) const
        {
            const std::uint64_t tile = (row >> heightShift) * across + (column >> widthShift);
            return base + (tile << 6) + ((row & ((std::uint64_t{1} << heightShift) - 1)) << widthShift)
                + (column & ((std::uint64_t{1} << widthShift) - 1));
        }
        // place() where the face is SquareTiles wide or more.
        std::uint64_t placeSquare(std::uint64_t row, std::uint64_t column) const
        {
            return base + (((row >> 3) * across + (column >> 3)) << 6) + ((row & 7) << 3) + (column & 7);
        }
    };
    // Faces at least this wide have tiles of 8 rows of 8.
    static constexpr std::int32_t SquareTiles = 8;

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
    // tried. The states on one face alone lie in its Plane, in the face's rows
    // (the other two vessels' amounts from 1, or from 0 for an absent one); the
    // states on an edge of the box, where two vessels are empty or full, lie in a
    // run of bits per edge by the third vessel's amount; the corners follow. A move
    // knows which of these its state lands in from the vessels it touches, so the
    // search finds the place without working out the faces first. bitSize() is the
    // place of the states inside the box.
    std::uint64_t bitSize() const { return BitSize; }

    std::uint64_t bitOf(std::span<const std::int32_t, 3> amounts) const
    {
        return bitOn(facesUnder(amounts), amounts);
    }

    std::uint64_t bitOn(std::uint32_t faces, std::span<const std::int32_t, 3> amounts) const
    {
        if (faces == 0)
            return BitSize;
        const std::uint32_t second = faces & (faces - 1);
        if (second == 0) {
            const std::size_t face = static_cast<std::size_t>(std::countr_zero(faces));
            const auto [outer, inner] = othersOf(face / 2);
            return Planes[face].place(static_cast<std::uint64_t>(amounts[outer] - Low[outer]),
                static_cast<std::uint64_t>(amounts[inner] - Low[inner]));
        }
        const auto side = [faces](std::size_t vessel) { return faces >> (2 * vessel + 1) & 1; };
        if ((second & (second - 1)) != 0)
            return cornerPlace(side(0), side(1), side(2));
        const std::size_t first = static_cast<std::size_t>(std::countr_zero(faces)) / 2;
        const std::size_t next = static_cast<std::size_t>(std::countr_zero(second)) / 2;
        return edgePlace(first, side(first), next, side(next), amounts[3 - first - next]);
    }

    // The parts of that numbering, for a search that knows where its moves land.
    // `face` as in facesUnder; `side` 0 for empty, 1 for full.
    const Plane& plane(std::size_t face) const { return Planes[face]; }
    // The amount of a vessel at a face's row or column 0.
    std::int32_t low(std::size_t vessel) const { return Low[vessel]; }
    // A state on the edge where `first` and `next` (first < next) are at their sides.
    std::uint64_t edgePlace(std::size_t first, std::uint32_t firstSide, std::size_t next, std::uint32_t nextSide,
        std::int32_t third) const
    {
        return EdgeBase[edgeOf(first, firstSide, next, nextSide)]
            + static_cast<std::uint64_t>(third - Low[3 - first - next]);
    }
    // edgePlace() where all three vessels are present.
    std::uint64_t edgePlaceOfPresent(std::size_t first, std::uint32_t firstSide, std::size_t next,
        std::uint32_t nextSide, std::int32_t third) const
    {
        return EdgeBase[edgeOf(first, firstSide, next, nextSide)] + static_cast<std::uint64_t>(third - 1);
    }
    std::uint64_t cornerPlace(std::uint32_t sideA, std::uint32_t sideB, std::uint32_t sideC) const
    {
        return CornerBase + (sideA << 2 | sideB << 1 | sideC);
    }

    // Calls visit(cell, bit) for every state on the faces in the order of their
    // numbers, and last for the place of the states inside the box.
    template <typename Visit>
    void forEachCell(Visit visit) const
    {
        std::uint64_t cell = 0;
        for (std::size_t f = 0; f < Faces.size(); ++f) {
            const Face& face = Faces[f];
            const Plane& plane = Planes[f];
            const auto bound = [&](std::size_t vessel, std::int32_t amount) {
                return Capacities[vessel] > 0 && (amount == 0 || amount == Capacities[vessel]);
            };
            Amounts amounts{};
            amounts[f / 2] = f % 2 == 0 ? 0 : Capacities[f / 2];
            for (std::uint64_t row = 0; row < face.rows; ++row) {
                amounts[face.outer] = face.outerLow + static_cast<std::int32_t>(row);
                const bool rimRow = bound(face.outer, amounts[face.outer]);
                const auto planeRow = static_cast<std::uint64_t>(amounts[face.outer] - Low[face.outer]);
                for (std::uint64_t column = 0; column < face.columns; ++column) {
                    amounts[face.inner] = face.innerLow + static_cast<std::int32_t>(column);
                    // Off the rims the state lies on this face alone, in its plane.
                    visit(cell++, rimRow || bound(face.inner, amounts[face.inner])
                            ? bitOf(amounts)
                            : plane.place(planeRow, static_cast<std::uint64_t>(amounts[face.inner] - Low[face.inner])));
                }
            }
        }
        visit(Size, BitSize);
    }

    // The runs of the edges in order; `first` < `next`.
    static constexpr std::size_t edgeOf(std::size_t first, std::uint32_t firstSide, std::size_t next,
        std::uint32_t nextSide)
    {
        return (first + next - 1) * 4 + firstSide * 2 + nextSide;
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
    };

    using Layout = std::array<Face, 6>;  // the empty and the full face of A, B and C

    // Faces of absent vessels are left with size 0.
    static Layout layout(const Amounts& capacities);
    // Lays the planes, the edges and the corners out one after another.
    void placeBits();

    Amounts Capacities;
    Layout Faces;
    std::uint32_t PresentFaces = 0;  // the faces of the vessels present
    Amounts Low{};
    std::array<Plane, 6> Planes{};
    std::array<std::uint64_t, 12> EdgeBase{};
    std::uint64_t CornerBase = 0;
    std::uint64_t Size = 0;
    std::uint64_t BitSize = 0;
};

} // namespace litrion
