#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Buckets.h"

namespace litrion {

// A task file read in full. Reading is all or nothing: on failure only the Bad…
// fields are set, so nothing half-read can reach the vessels.
struct TaskFile {
    std::string Text;                            // line 1, bytes exactly
    std::array<std::int32_t, 3> Capacities{};    // A, B, C; missing ones are 0
    std::size_t BadLine = 0;                     // 1-based line that failed; 0 on success
    std::string BadText;                         // that line, bytes exactly
    bool ExtraCapacity = false;                  // it failed only for being a fourth capacity

    bool ok() const { return BadLine == 0; }
};

// Line 1 is the task text; then empty lines are skipped and every other line
// is one capacity (see convertInt). A line that does not convert, or a fourth
// capacity line, fails the whole read. UTF-16 led by its mark is read as the
// text it holds (see fileText), the fields then holding that text in UTF-8.
TaskFile readTask(std::string_view bytes);

// Gives the vessels the task's capacities and empties them; names stay.
// A failed read changes nothing and returns false.
bool applyTask(const TaskFile& task, TBuckets& buckets);

} // namespace litrion
