/*
 * Serialises a TVersionRecord into little-endian VS_VERSIONINFO bytes. RecordBuilder appends
 * everything to one byte vector: begin writes a block header whose length word is zero, and end
 * patches that word with the count of bytes written since. Blocks must be closed innermost first,
 * as writeStrings and writeVars do, so each outer length covers its children.
 */
#include "VersionRecordWriter.h"

#include <string_view>

#include "Utf16.h"
#include "VersionError.h"

namespace litrion {

namespace {

class RecordBuilder {
public:
    // Starts a block and writes its key; returns where it starts, for end().
    std::size_t begin(std::u16string_view key, std::size_t valueLength, std::uint16_t type)
    {
        // Padding before the start belongs to the parent block, so a child always begins on a
        // 32-bit boundary.
        pad();
        const std::size_t start = out.size();
        // Placeholder for the block's total length, patched by end.
        word(0);
        word(checked(valueLength));
        word(type);
        for (const char16_t c : key)
            word(c);
        word(0);
        // For "Translation", the 6-byte header plus 12 key units make 30 bytes, so two pad bytes
        // bring the value to 32.
        pad();
        return start;
    }

    void end(std::size_t start)
    {
        // No trailing padding is added, so the length ends at the last byte written.
        const std::uint16_t length = checked(out.size() - start);
        out[start] = static_cast<std::uint8_t>(length & 0xFF);
        out[start + 1] = static_cast<std::uint8_t>(length >> 8);
    }

    void word(std::uint16_t w)
    {
        out.push_back(static_cast<std::uint8_t>(w & 0xFF));
        out.push_back(static_cast<std::uint8_t>(w >> 8));
    }

    void dword(std::uint32_t d)
    {
        word(static_cast<std::uint16_t>(d & 0xFFFF));
        word(static_cast<std::uint16_t>(d >> 16));
    }

    std::vector<std::uint8_t> out;

private:
    void pad()
    {
        while (out.size() % 4 != 0)
            out.push_back(0);
    }

    static std::uint16_t checked(std::size_t n)
    {
        // Throwing here avoids writing a length that has silently wrapped.
        if (n > 0xFFFF)
            throw TVersionError("Version record too large");
        return static_cast<std::uint16_t>(n);
    }
};

void writeFixedInfo(RecordBuilder& b, const TVersionFixedInfo& f)
{
    for (const std::uint32_t d : {f.Signature, f.StrucVersion, f.FileVersionMS, f.FileVersionLS,
                                  f.ProductVersionMS, f.ProductVersionLS, f.FileFlagsMask, f.FileFlags,
                                  f.FileOS, f.FileType, f.FileSubtype, f.FileDateMS, f.FileDateLS})
        b.dword(d);
}

void writeString(RecordBuilder& b, const TVersionString& s)
{
    const std::u16string value = Utf8ToUtf16(s.Value);
    // Text values count UTF-16 units with their zero: "1.0" gives 4.
    const std::size_t start = b.begin(Utf8ToUtf16(s.Key), value.size() + 1, TextBlock);
    for (const char16_t c : value)
        b.word(c);
    b.word(0);
    b.end(start);
}

void writeStrings(RecordBuilder& b, const TStringFileInfo& tables)
{
    const std::size_t start = b.begin(StringFileInfoKey, 0, TextBlock);
    for (const TStringTable& table : tables) {
        const std::size_t tableStart = b.begin(Utf8ToUtf16(table.Key), 0, TextBlock);
        for (const TVersionString& s : table.Strings)
            writeString(b, s);
        b.end(tableStart);
    }
    b.end(start);
}

void writeVars(RecordBuilder& b, const TVarFileInfo& vars)
{
    const std::size_t start = b.begin(VarFileInfoKey, 0, TextBlock);
    // Binary values count bytes: two translations give 8.
    const std::size_t varStart = b.begin(TranslationKey, vars.Translations.size() * 4, BinaryBlock);
    for (const TTranslation& t : vars.Translations) {
        b.word(t.Language);
        b.word(t.CodePage);
    }
    b.end(varStart);
    b.end(start);
}

} // namespace

std::vector<std::uint8_t> WriteVersionRecord(const TVersionRecord& record)
{
    RecordBuilder b;
    // The root's value is the 52-byte fixed info; string and var blocks follow as its children,
    // and each is left out when empty.
    const std::size_t start = b.begin(VersionInfoKey, FixedInfoSize, BinaryBlock);
    writeFixedInfo(b, record.Fixed);
    if (!record.Strings.empty())
        writeStrings(b, record.Strings);
    if (!record.Vars.Translations.empty())
        writeVars(b, record.Vars);
    b.end(start);
    return std::move(b.out);
}

} // namespace litrion
