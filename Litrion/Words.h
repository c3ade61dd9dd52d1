#pragma once

#include <array>
#include <string_view>

// Sayings for the About window, UTF-8.
inline constexpr int WordsCount = 34;
extern const std::array<std::string_view, WordsCount> Words;
