#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "VersionRecord.h"

namespace litrion {

// Reads a VS_VERSIONINFO record. Every length and offset is checked against the
// buffer and against the enclosing block; anything inconsistent throws TVersionError.
// Blocks of unknown names are skipped.
TVersionRecord ParseVersionRecord(std::span<const std::uint8_t> data);

// A version record that is handed raw bytes and parsed when first asked for.
class TVersionResource {
public:
    // The bytes are not copied: they must stay valid until DetachRawData.
    // Whatever was parsed before is forgotten.
    void SetRawData(std::span<const std::uint8_t> data);
    // Forgets the raw bytes; values parsed from them stay.
    void DetachRawData();

    // These parse pending raw data first; with nothing parsed they throw TVersionError.
    const TVersionFixedInfo& FixedInfo();
    const TStringFileInfo& StringFileInfo();
    const TVarFileInfo& VarFileInfo();

private:
    const TVersionRecord& Parsed();

    std::optional<std::span<const std::uint8_t>> FRawData;
    std::optional<TVersionRecord> FRecord;
};

} // namespace litrion
