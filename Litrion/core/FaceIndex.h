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
    // Number of surface states for these capacities (0 and above), saturating at
    // UINT64_MAX instead of overflowing, so it can be checked before any allocation.
    static std::uint64_t cellCount(const Amounts& capacities);

    explicit FaceIndex(const Amounts& capacities);

    // Number of states on the faces; size() itself numbers the states inside.
    std::uint64_t size() const { return Size; }

    // Finding the face has no branch that depends on the state: the search calls
    // this for every move it tries.
    std::uint64_t indexOf(std::span<const std::int32_t, 3> amounts) const
    {
        const std::uint32_t bounds = facesUnder(amounts);
        if (bounds == 0)
            return Size;
        const Face& face = Faces[static_cast<std::size_t>(std::countr_zero(bounds))];
        return face.offset + static_cast<std::uint64_t>(amounts[face.outer] - face.outerLow) * face.innerSize
            + static_cast<std::uint64_t>(amounts[face.inner] - face.innerLow);
    }

    bool isOnFace(std::span<const std::int32_t, 3> amounts) const { return facesUnder(amounts) != 0; }

    Amounts stateAt(std::uint64_t index) const;

private:
    struct Face {
        std::uint64_t offset;
        std::uint64_t innerSize;
        std::uint64_t size;
        std::int32_t level;     // the amount of `vessel` on this face: 0 or its capacity
        std::int32_t outerLow;  // smallest amount of `outer` not on an earlier face
        std::int32_t innerLow;
        std::uint8_t vessel;
        std::uint8_t outer;     // the other two vessels, outer < inner
        std::uint8_t inner;
    };

    using Layout = std::array<Face, 6>;  // the empty and the full face of A, B and C

    // Faces of absent vessels are left with size 0.
    static Layout layout(const Amounts& capacities);

    // Bit i set when the state lies on face i.
    std::uint32_t facesUnder(std::span<const std::int32_t, 3> amounts) const
    {
        return (static_cast<std::uint32_t>(amounts[0] == 0) | static_cast<std::uint32_t>(amounts[0] == Capacities[0]) << 1
                   | static_cast<std::uint32_t>(amounts[1] == 0) << 2
                   | static_cast<std::uint32_t>(amounts[1] == Capacities[1]) << 3
                   | static_cast<std::uint32_t>(amounts[2] == 0) << 4
                   | static_cast<std::uint32_t>(amounts[2] == Capacities[2]) << 5)
            & PresentFaces;
    }

    Amounts Capacities;
    Layout Faces;
    std::uint32_t PresentFaces = 0;  // bit 2*vessel for its empty face, the next bit for its full one
    std::uint64_t Size = 0;
};

} // namespace litrion
