#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace litrion {

// One vessel. Values are never clamped: a task file may give any 32-bit capacity.
struct TBucket {
    std::int32_t Water = 0;
    std::int32_t MaxWater = 0;
    std::string Name;

    bool operator==(const TBucket&) const = default;
};

// Indices 0, 1, 2 are the vessels A, B and C.
using TBuckets = std::array<TBucket, 3>;

constexpr int VesselA = 0;
constexpr int VesselB = 1;
constexpr int VesselC = 2;

// The Latin letter every text names a vessel by, and the Cyrillic capital that looks the
// same on the vessels (А, В, С) and is often typed for it.
struct VesselLetter {
    char latin;
    char32_t cyrillic;
    std::string_view cyrillicUtf8;
};
inline constexpr std::array<VesselLetter, 3> VesselLetters = {{
    {'A', U'\u0410', "\u0410"},
    {'B', U'\u0412', "\u0412"},
    {'C', U'\u0421', "\u0421"},
}};

// "A", "B" or "C".
inline std::string vesselName(int vessel)
{
    return std::string(1, VesselLetters.at(static_cast<std::size_t>(vessel)).latin);
}

// Which look-alikes name a vessel besides the Latin letters in either case.
enum class CyrillicLetters { None, Capitals, AnyCase };

// The vessel (0, 1, 2) that the character `c` names, or none.
std::optional<int> vesselOfLetter(char32_t c, CyrillicLetters cyrillic);

// Number of present vessels (capacity above zero).
std::int32_t BucketsNum(const TBuckets& buckets);

void ClearBuckets(TBuckets& buckets);

// A 8 of 8, B 0 of 5, C 0 of 3.
TBuckets DefaultPuzzle();

// Sum with 32-bit two's-complement wrap-around, free of signed-overflow UB.
constexpr std::int32_t wrapAdd(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

constexpr std::int32_t wrapSub(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

} // namespace litrion
