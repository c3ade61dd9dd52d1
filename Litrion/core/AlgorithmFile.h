#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace litrion {

// The bytes of an algorithm file: every line unchanged, each followed by CR LF
// (the last one too). No lines give no bytes.
std::string writeAlgorithm(const std::vector<std::string>& lines);

// The lines of an algorithm file, unchanged; any line end is accepted and a
// Ctrl+Z byte ends the file.
std::vector<std::string> readAlgorithm(std::string_view bytes);

} // namespace litrion
