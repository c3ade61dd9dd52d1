#pragma once

#include <cstdint>
#include <vector>

#include "VersionRecord.h"

namespace litrion {

// Lays out a VS_VERSIONINFO record the way resource compilers do: every block
// starts on a 32-bit boundary, text values count UTF-16 units including their
// terminating zero. Throws TVersionError if a block outgrows its 16-bit length.
std::vector<std::uint8_t> WriteVersionRecord(const TVersionRecord& record);

} // namespace litrion
