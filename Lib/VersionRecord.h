#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace litrion {

// The layout constants of a VS_VERSIONINFO record.
inline constexpr std::uint32_t FixedInfoSignature = 0xFEEF04BD;
inline constexpr std::uint32_t FixedInfoStrucVersion = 0x00010000;
inline constexpr std::size_t FixedInfoSize = 13 * 4;
inline constexpr std::u16string_view VersionInfoKey = u"VS_VERSION_INFO";
inline constexpr std::u16string_view StringFileInfoKey = u"StringFileInfo";
inline constexpr std::u16string_view VarFileInfoKey = u"VarFileInfo";
inline constexpr std::u16string_view TranslationKey = u"Translation";

// Block types: a value counted in bytes, or text counted in UTF-16 units.
inline constexpr std::uint16_t BinaryBlock = 0;
inline constexpr std::uint16_t TextBlock = 1;

// A version as four 16-bit numbers, the way the record packs it into two double words.
struct TFileVersion {
    std::uint16_t Major = 0;
    std::uint16_t Minor = 0;
    std::uint16_t Revision = 0;
    std::uint16_t Build = 0;

    std::uint32_t MS() const { return std::uint32_t{Major} << 16 | Minor; }
    std::uint32_t LS() const { return std::uint32_t{Revision} << 16 | Build; }
    static TFileVersion FromDwords(std::uint32_t ms, std::uint32_t ls)
    {
        return {static_cast<std::uint16_t>(ms >> 16), static_cast<std::uint16_t>(ms & 0xFFFF),
                static_cast<std::uint16_t>(ls >> 16), static_cast<std::uint16_t>(ls & 0xFFFF)};
    }
    std::string ToString() const
    {
        return std::to_string(Major) + '.' + std::to_string(Minor) + '.' + std::to_string(Revision) + '.'
            + std::to_string(Build);
    }

    bool operator==(const TFileVersion&) const = default;
};

// VS_FIXEDFILEINFO, field for field.
struct TVersionFixedInfo {
    std::uint32_t Signature = FixedInfoSignature;
    std::uint32_t StrucVersion = FixedInfoStrucVersion;
    std::uint32_t FileVersionMS = 0;
    std::uint32_t FileVersionLS = 0;
    std::uint32_t ProductVersionMS = 0;
    std::uint32_t ProductVersionLS = 0;
    std::uint32_t FileFlagsMask = 0;
    std::uint32_t FileFlags = 0;
    std::uint32_t FileOS = 0;
    std::uint32_t FileType = 0;
    std::uint32_t FileSubtype = 0;
    std::uint32_t FileDateMS = 0;
    std::uint32_t FileDateLS = 0;

    TFileVersion FileVersion() const { return TFileVersion::FromDwords(FileVersionMS, FileVersionLS); }
    TFileVersion ProductVersion() const { return TFileVersion::FromDwords(ProductVersionMS, ProductVersionLS); }

    bool operator==(const TVersionFixedInfo&) const = default;
};

// One "Name" = "Value" entry of a string table; both UTF-8.
struct TVersionString {
    std::string Key;
    std::string Value;

    bool operator==(const TVersionString&) const = default;
};

// A string table, keyed by language and code page as eight hex digits ("041904B0").
struct TStringTable {
    std::string Key;
    std::vector<TVersionString> Strings;

    bool operator==(const TStringTable&) const = default;
};

using TStringFileInfo = std::vector<TStringTable>;

// One language and code page pair of the "Translation" list.
struct TTranslation {
    std::uint16_t Language = 0;
    std::uint16_t CodePage = 0;

    bool operator==(const TTranslation&) const = default;
};

struct TVarFileInfo {
    std::vector<TTranslation> Translations;

    bool operator==(const TVarFileInfo&) const = default;
};

// A whole version record.
struct TVersionRecord {
    TVersionFixedInfo Fixed;
    TStringFileInfo Strings;
    TVarFileInfo Vars;

    bool operator==(const TVersionRecord&) const = default;
};

} // namespace litrion
