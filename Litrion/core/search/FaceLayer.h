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

    // Calls visit(state, faces) for every state, face by face, until it returns false;
    // the states on two or more faces come last, with faces 0 for "find them".
    template <typename Visit>
    bool forEach(Visit visit) const
    {
        for (std::size_t group = 0; group < Single; ++group)
            for (const Amounts& state : Groups[group])
                if (!visit(state, 1u << group))
                    return false;
        for (const Amounts& state : Groups[Single])
            if (!visit(state, 0u))
                return false;
        return true;
    }

private:
    static constexpr std::size_t Single = 6;  // the six faces; past them, the rims

    static std::size_t groupOf(std::uint32_t faces)
    {
        return (faces & (faces - 1)) == 0 ? static_cast<std::size_t>(std::countr_zero(faces)) : Single;
    }

    std::array<std::vector<Amounts>, Single + 1> Groups;
};

} // namespace litrion
