#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "Amounts.h"

namespace litrion {

// The states of one layer of a search over the faces, kept apart by the faces under
// them. How a state is expanded depends on its faces, and in the order the states are
// met the face changes at nearly every step, so nearly every test of the faces would
// be guessed wrong; a run of states on one face takes the same branches throughout.
class FaceLayer {
public:
    // `faces`: the mask of FaceIndex::facesUnder, not 0.
    void push(const Amounts& state, std::uint32_t faces) { Groups[groupOf(faces)].push_back(state); }

    bool empty() const
    {
        for (const std::vector<Amounts>& group : Groups)
            if (!group.empty())
                return false;
        return true;
    }

    // Keeps the room taken, to be filled again.
    void clear()
    {
        for (std::vector<Amounts>& group : Groups)
            group.clear();
    }

    void release() { Groups = {}; }

    static constexpr std::size_t FaceCount = 6;

    // The states on the face `face` (a bit of FaceIndex::facesUnder) and on no other.
    const std::vector<Amounts>& onFace(std::size_t face) const { return Groups[face]; }
    // The states on two faces or more.
    const std::vector<Amounts>& onRims() const { return Groups[FaceCount]; }

private:
    static std::size_t groupOf(std::uint32_t faces)
    {
        return (faces & (faces - 1)) == 0 ? static_cast<std::size_t>(std::countr_zero(faces)) : FaceCount;
    }

    std::array<std::vector<Amounts>, FaceCount + 1> Groups;
};

} // namespace litrion
