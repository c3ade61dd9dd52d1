#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "LineStore.h"
#include "Operation.h"

namespace litrion {

// The bytes of an algorithm file: every line unchanged, each followed by CR LF
// (the last one too). No lines give no bytes.
std::string writeAlgorithm(const LineStore& lines);
// The algorithm file of these moves, given to `sink` a piece at a time: a solution of
// millions of moves is never whole in memory.
void writeMoves(const std::vector<Operation>& moves, const std::function<void(std::string_view)>& sink);
// The same for `count` moves that `next` makes one by one, as a solution too long to hold comes.
void writeMoves(std::uint64_t count, const std::function<Operation()>& next,
    const std::function<void(std::string_view)>& sink);

// The lines of an algorithm file as UTF-8 text; any line end is accepted and a
// Ctrl+Z byte ends the file. Byte-order marks at the start of the file are dropped,
// and each line is decoded by readableText, so a file saved by Notepad in UTF-8, in
// Windows-1251 or in UTF-16 («Юникод», see fileText) gives the commands it shows there. Saving writes UTF-8. The bytes
// become the lines' own buffer: pass them moved.
LineStore readAlgorithm(std::string bytes);

} // namespace litrion
