#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Operation.h"

namespace litrion {

// The bytes of an algorithm file: every line unchanged, each followed by CR LF
// (the last one too). No lines give no bytes.
std::string writeAlgorithm(const std::vector<std::string>& lines);
// The algorithm file of these moves, without a line per move held on the way.
std::string writeMoves(const std::vector<Operation>& moves);

// The lines of an algorithm file, unchanged; any line end is accepted and a
// Ctrl+Z byte ends the file.
std::vector<std::string> readAlgorithm(std::string_view bytes);

} // namespace litrion
