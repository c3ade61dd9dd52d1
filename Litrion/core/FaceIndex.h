#pragma once

#include <cstdint>
#include <vector>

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
// an earlier one and every surface state has exactly one number.
class FaceIndex {
public:
    static constexpr std::uint64_t NotOnFace = UINT64_MAX;

    // Number of surface states for these capacities (0 and above), saturating at
    // UINT64_MAX instead of overflowing, so it can be checked before any allocation.
    static std::uint64_t cellCount(const Amounts& capacities);

    explicit FaceIndex(const Amounts& capacities);

    std::uint64_t size() const { return Size; }

    // NotOnFace for a state strictly inside the box.
    std::uint64_t indexOf(const Amounts& amounts) const
    {
        for (const Face& face : Faces)
            if (amounts[face.vessel] == face.level)
                return face.offset
                    + static_cast<std::uint64_t>(amounts[face.outer] - face.outerLow) * face.innerSize
                    + static_cast<std::uint64_t>(amounts[face.inner] - face.innerLow);
        return NotOnFace;
    }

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

    static std::vector<Face> layout(const Amounts& capacities);

    std::vector<Face> Faces;
    std::uint64_t Size = 0;
};

} // namespace litrion
