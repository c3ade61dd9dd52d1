#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "VersionError.h"
#include "VersionRecord.h"

namespace litrion {

class TVersionResource;

// The version record of the running program: its file version and the rest of
// the standard VS_VERSIONINFO contents. Failures throw TVersionError.
class TVersionInfo {
public:
    TVersionInfo();
    ~TVersionInfo();
    TVersionInfo(const TVersionInfo&) = delete;
    TVersionInfo& operator=(const TVersionInfo&) = delete;

    // The program's own record: on Windows its version resource (RT_VERSION,
    // identifier 1), elsewhere the same record built into the program.
    void Load();
    // A record given as bytes; they need not outlive the call.
    void Load(std::span<const std::uint8_t> record);

    // What the last successful Load read; the objects belong to this TVersionInfo.
    const TVersionFixedInfo& FixedInfo() const { return GetFixedInfo(); }
    const TStringFileInfo& StringFileInfo() const { return GetStringFileInfo(); }
    const TVarFileInfo& VarFileInfo() const { return GetVarFileInfo(); }

private:
    const TVersionFixedInfo& GetFixedInfo() const;
    const TStringFileInfo& GetStringFileInfo() const;
    const TVarFileInfo& GetVarFileInfo() const;

    std::unique_ptr<TVersionResource> FVersResource;
};

} // namespace litrion
