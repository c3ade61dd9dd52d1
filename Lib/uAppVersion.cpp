/*
 * Reads a program's version record and hands its parts out through one owned TVersionResource. On
 * Windows the bytes come from the running module's version resource, elsewhere from the record
 * built into the program. Load attaches the bytes, asks for the fixed info while they are
 * attached, and detaches them on every exit. The getters then read from the resource.
 */
#include "uAppVersion.h"

#include "VersionResource.h"

#ifdef _WIN32
#include "WindowsApi.h"
#else
#include "AppVersionRecord.h"
#endif

namespace litrion {

namespace {

#ifdef _WIN32
std::span<const std::uint8_t> ownRecord()
{
    const HMODULE module = GetModuleHandleW(nullptr);
    // Resource type 16 is RT_VERSION, and identifier 1 is the record the header promises.
    const HRSRC info = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(16));
    if (info == nullptr)
        throw TVersionError("The program has no version resource");
    const HGLOBAL handle = LoadResource(module, info);
    // LockResource is only asked when LoadResource gave a handle, so either failure ends in the
    // same null check.
    const void* data = handle != nullptr ? LockResource(handle) : nullptr;
    if (data == nullptr)
        throw TVersionError("The version resource cannot be loaded");
    // Resources stay mapped as long as the module is loaded.
    return {static_cast<const std::uint8_t*>(data), SizeofResource(module, info)};
}
#else
std::span<const std::uint8_t> ownRecord()
{
    return AppVersionRecord();
}
#endif

} // namespace

TVersionInfo::TVersionInfo()
    : FVersResource(std::make_unique<TVersionResource>())
{
}

TVersionInfo::~TVersionInfo() = default;

void TVersionInfo::Load()
{
    Load(ownRecord());
}

void TVersionInfo::Load(std::span<const std::uint8_t> record)
{
    // The resource must not keep pointing at the caller's bytes, whatever happens.
    struct Detach {
        TVersionResource& resource;
        ~Detach() { resource.DetachRawData(); }
    };
    FVersResource->SetRawData(record);
    // Built after SetRawData, so the bytes are detached even when FixedInfo throws.
    const Detach detach{*FVersResource};
    // Called for its effect: the record is read now, while the caller's bytes are still attached.
    FVersResource->FixedInfo();
}

const TVersionFixedInfo& TVersionInfo::GetFixedInfo() const
{
    return FVersResource->FixedInfo();
}

const TStringFileInfo& TVersionInfo::GetStringFileInfo() const
{
    return FVersResource->StringFileInfo();
}

const TVarFileInfo& TVersionInfo::GetVarFileInfo() const
{
    return FVersResource->VarFileInfo();
}

} // namespace litrion
