#pragma once

#include <cstdint>
#include <span>

namespace litrion {

// The program's VS_VERSIONINFO record, generated at build time from the project
// version for platforms whose executables carry no version resource.
std::span<const std::uint8_t> AppVersionRecord();

} // namespace litrion
