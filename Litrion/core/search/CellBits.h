#pragma once

#include <cstdint>
#include <vector>

namespace litrion {

// One bit per cell of a search's numbering, for "met already" or "has its distance":
// asked for every move tried, and the bits stay in the cache where anything wider
// would not.
class CellBits {
public:
    static constexpr std::uint64_t WordCells = 64;

    // Room for `cells` cells, none of them set.
    void assign(std::uint64_t cells) { Words.assign(cells / 64 + 1, 0); }
    bool empty() const { return Words.empty(); }
    bool has(std::uint64_t cell) const { return (Words[cell / 64] >> (cell % 64) & 1) != 0; }
    // Whether none of the WordCells cells whose bits share a word with `cell` is set.
    bool noneInWordOf(std::uint64_t cell) const { return Words[cell / 64] == 0; }
    // Sets the cell's bit; false when it was set already.
    bool mark(std::uint64_t cell) { return mark(Words.data(), cell); }
    // The same in the words of a CellBits, for a search that keeps their address.
    static bool mark(std::uint64_t* words, std::uint64_t cell)
    {
        // Most cells asked of are set already: they are left unwritten.
        std::uint64_t& word = words[cell / 64];
        const std::uint64_t bit = std::uint64_t{1} << (cell % 64);
        if ((word & bit) != 0)
            return false;
        word |= bit;
        return true;
    }
    // Asks for the cell's word to be brought into the cache ahead of has() or mark().
    void prefetch(std::uint64_t cell) const
    {
#if defined(__GNUC__) || defined(__clang__)
        __builtin_prefetch(&Words[cell / 64], 1);
#endif
    }
    // The words themselves, for a search that sets bits by its own places.
    std::uint64_t* words() { return Words.data(); }
    std::uint64_t bytes() const { return Words.capacity() * sizeof(std::uint64_t); }

private:
    std::vector<std::uint64_t> Words;
};

} // namespace litrion
