/*
 * Checks the version-resource parser and TVersionInfo against three kinds of record: the one built
 * into the program, a record laid out by hand byte by byte, and records that WriteVersionRecord
 * produces from TVersionRecord values. The helpers build records, read and patch little-endian
 * 16-bit words, and find a block by searching for its UTF-16LE key. With them, each malformed case
 * is made by changing a valid written record in place. The tests cover round trips, skipping of
 * trailing bytes and unknown blocks, and a TVersionError for every corruption and cut. They also
 * check that TVersionInfo throws until a Load succeeds, and again after a Load fails.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "VersionError.h"
#include "VersionRecordWriter.h"
#include "VersionResource.h"
#include "uAppVersion.h"

using namespace litrion;

namespace {

using Bytes = std::vector<std::uint8_t>;

TVersionRecord recordWithVersion(TFileVersion v)
{
    // Only the two file-version words are set, from v's MS() and LS(); every other field keeps
    // what default construction gives it.
    TVersionRecord r;
    r.Fixed.FileVersionMS = v.MS();
    r.Fixed.FileVersionLS = v.LS();
    return r;
}

// A record with every part filled, so that mutations can reach each kind of block.
TVersionRecord fullRecord()
{
    TVersionRecord r = recordWithVersion({3, 14, 15, 92});
    // The product version and file type are set to nonzero values, so a writer or parser that
    // dropped them would fail the whole-record equality checks.
    r.Fixed.ProductVersionMS = 0x00060005;
    r.Fixed.FileType = 1;
    r.Strings = {{"041904B0", {{"FileVersion", "3.14.15.92"}, {"ProductName", "Литрион"}}}};
    r.Vars.Translations = {{0x0419, 1200}};
    return r;
}

std::uint16_t wordAt(const Bytes& b, std::size_t at)
{
    // Low byte first: the bytes 0x5C, 0x00 give 92. The shift works on int after promotion, so the
    // high byte keeps its bits before the cast.
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

void putWord(Bytes& b, std::size_t at, std::uint16_t w)
{
    // Writes in place and never grows b, so both at and at + 1 must already lie inside it.
    b[at] = static_cast<std::uint8_t>(w & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>(w >> 8);
}

// Where the block whose key is `key` starts: its key follows the 6-byte header.
std::size_t blockAt(const Bytes& b, std::u16string_view key)
{
    // The key is spelled in UTF-16LE, low byte first, the same way the written record stores keys.
    Bytes pattern;
    for (const char16_t c : key) {
        pattern.push_back(static_cast<std::uint8_t>(c & 0xFF));
        pattern.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    // std::search returns the first match, so the key must not occur earlier in the record than
    // the block it names.
    const auto it = std::search(b.begin(), b.end(), pattern.begin(), pattern.end());
    if (it == b.end())
        throw std::logic_error("key not in record");
    // Stepping back over the 6-byte header lands on the block's length word. The mutations below
    // patch it at +0, the value length at +2 and the type at +4.
    return static_cast<std::size_t>(it - b.begin()) - 6;
}

// VS_VERSIONINFO with fixed info only, file version 2.5.17.65535, laid out by hand.
const Bytes HandMadeRecord = {
    0x5C, 0x00, 0x34, 0x00, 0x00, 0x00,  // wLength 92, wValueLength 52, wType 0
    'V', 0, 'S', 0, '_', 0, 'V', 0, 'E', 0, 'R', 0, 'S', 0, 'I', 0, 'O', 0, 'N', 0,
    '_', 0, 'I', 0, 'N', 0, 'F', 0, 'O', 0, 0, 0,
    0x00, 0x00,              // padding to 40
    0xBD, 0x04, 0xEF, 0xFE,  // signature
    0x00, 0x00, 0x01, 0x00,  // struc version
    0x05, 0x00, 0x02, 0x00,  // file version MS: 2.5
    0xFF, 0xFF, 0x11, 0x00,  // file version LS: 17.65535
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

} // namespace

TEST(VersionInfo, ProgramRecordIsVersion1000)
{
    TVersionInfo info;
    info.Load();
    EXPECT_EQ(info.FixedInfo().FileVersion(), (TFileVersion{1, 0, 0, 0}));
    EXPECT_EQ(info.FixedInfo().Signature, FixedInfoSignature);
    // ASSERT rather than EXPECT, because the line below indexes element 0.
    ASSERT_EQ(info.StringFileInfo().size(), 1u);
    const auto& strings = info.StringFileInfo()[0].Strings;
    EXPECT_NE(std::find(strings.begin(), strings.end(), TVersionString{"FileVersion", "1.0.0.0"}), strings.end());
    EXPECT_NE(std::find(strings.begin(), strings.end(), TVersionString{"ProductName", "Литрион"}), strings.end());
    EXPECT_NE(std::find(strings.begin(), strings.end(), TVersionString{"CompanyName", LITRION_AUTHOR}), strings.end());
    EXPECT_NE(std::find(strings.begin(), strings.end(), TVersionString{"LegalCopyright", LITRION_COPYRIGHT}),
        strings.end());
#ifdef _WIN32
    // Explorer's «Исходное имя файла»: the program the resource was made for.
    EXPECT_NE(std::find(strings.begin(), strings.end(), TVersionString{"OriginalFilename", "litrion.exe"}),
        strings.end());
#endif
    EXPECT_EQ(info.VarFileInfo().Translations, (std::vector<TTranslation>{{0x0419, 1200}}));
}

TEST(VersionInfo, ReadsHandMadeRecordWordOrder)
{
    TVersionInfo info;
    info.Load(HandMadeRecord);
    EXPECT_EQ(info.FixedInfo().FileVersion(), (TFileVersion{2, 5, 17, 65535}));
    // The last part is 65535, which checks the full 16-bit range, and ToString prints it without
    // padding.
    EXPECT_EQ(info.FixedInfo().FileVersion().ToString(), "2.5.17.65535");
    EXPECT_TRUE(info.StringFileInfo().empty());
    EXPECT_TRUE(info.VarFileInfo().Translations.empty());
}

TEST(VersionInfo, WrittenRecordsReadBackUnchanged)
{
    TVersionRecord twoTables = fullRecord();
    // The second table has an empty value and a character that needs a surrogate pair in UTF-16. A
    // second translation is added alongside it.
    twoTables.Strings.push_back({"040904B0", {{"Comments", ""}, {"Emoji", "a\U0001F600b"}, {"X", "1"}}});
    twoTables.Vars.Translations.push_back({0x0409, 1252});
    const TVersionRecord cases[] = {
        recordWithVersion({0, 0, 0, 0}),
        recordWithVersion({65535, 65535, 65535, 65535}),
        recordWithVersion({1, 2, 3, 4}),
        fullRecord(),
        twoTables,
    };
    for (const TVersionRecord& r : cases) {
        const Bytes bytes = WriteVersionRecord(r);
        // The version string in the failure message shows which case broke.
        EXPECT_EQ(ParseVersionRecord(bytes), r) << r.Fixed.FileVersion().ToString();
        TVersionInfo info;
        info.Load(bytes);
        EXPECT_EQ(info.FixedInfo().FileVersion(), r.Fixed.FileVersion());
    }
}

TEST(VersionInfo, IgnoresBytesAfterRecordAndUnknownBlocks)
{
    // Parsing stops at the root's own length, so the five bytes appended after it are never read.
    // The renamed block is skipped, so translations come back empty while the strings still read.
    Bytes bytes = WriteVersionRecord(fullRecord());
    // Rename VarFileInfo: an unknown block is skipped, not an error.
    bytes[blockAt(bytes, u"VarFileInfo") + 6] = 'W';
    bytes.insert(bytes.end(), {0xDE, 0xAD, 0xBE, 0xEF, 0x01});
    const TVersionRecord r = ParseVersionRecord(bytes);
    EXPECT_EQ(r.Fixed, fullRecord().Fixed);
    EXPECT_EQ(r.Strings, fullRecord().Strings);
    EXPECT_TRUE(r.Vars.Translations.empty());
}

struct Malformed {
    // Each corruption is applied to a freshly written fullRecord, so no case sees another's
    // change.
    const char* name;
    std::function<void(Bytes&)> mutate;
};

TEST(VersionInfo, MalformedRecordsAreErrors)
{
    // The root key "VS_VERSION_INFO" plus its terminator is 16 characters, or 32 bytes. Header 6 +
    // 32 = 38, which is padded to 40, where the 52-byte fixed info starts and runs to 92. Several
    // cases follow from this. A root length of 36 cuts off the key's terminator. A length of 60
    // leaves the value reaching past the block. A value length of 48 is too short. Byte 40 is the
    // first byte of the signature. Byte 8 is the key's second character. A length of
    // StringFileInfo's start + 4 leaves only 4 of that child's 6 header bytes inside the root.
    const Malformed cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }},
        {"shorter than a header", [](Bytes& b) { b.resize(5); }},
        {"cut inside the key", [](Bytes& b) { b.resize(20); }},
        {"cut inside the fixed info, odd size", [](Bytes& b) { b.resize(91); }},
        {"cut before the end of the children", [](Bytes& b) { b.resize(b.size() - 2); }},
        {"wrong signature", [](Bytes& b) { b[40] ^= 1; }},
        {"zero length", [](Bytes& b) { putWord(b, 0, 0); }},
        {"length past the end", [](Bytes& b) { putWord(b, 0, static_cast<std::uint16_t>(b.size() + 4)); }},
        {"odd length", [](Bytes& b) { putWord(b, 0, static_cast<std::uint16_t>(wordAt(b, 0) - 1)); }},
        {"no fixed info", [](Bytes& b) { putWord(b, 2, 0); }},
        {"short fixed info", [](Bytes& b) { putWord(b, 2, 48); }},
        {"fixed info as text", [](Bytes& b) { putWord(b, 4, 1); }},
        {"unknown block type", [](Bytes& b) { putWord(b, blockAt(b, u"Translation") + 4, 2); }},
        {"wrong key", [](Bytes& b) { b[8] = 'X'; }},
        {"key without terminator", [](Bytes& b) { putWord(b, 0, 36); }},
        {"value past the block", [](Bytes& b) { putWord(b, 0, 60); }},
        {"child of zero length", [](Bytes& b) { putWord(b, blockAt(b, u"StringFileInfo"), 0); }},
        {"child past its parent",
         [](Bytes& b) { putWord(b, blockAt(b, u"StringFileInfo"), static_cast<std::uint16_t>(b.size())); }},
        {"child header cut by its parent",
         [](Bytes& b) { putWord(b, 0, static_cast<std::uint16_t>(blockAt(b, u"StringFileInfo") + 4)); }},
        {"string value past its block", [](Bytes& b) { putWord(b, blockAt(b, u"ProductName") + 2, 200); }},
        {"string of odd length",
         [](Bytes& b) {
             const std::size_t at = blockAt(b, u"FileVersion");
             // Only this string block's length becomes odd; the lengths of its parents stay as
             // they were written.
             putWord(b, at, static_cast<std::uint16_t>(wordAt(b, at) - 1));
         }},
        {"translation of odd size", [](Bytes& b) { putWord(b, blockAt(b, u"Translation") + 2, 3); }},
    };
    for (const Malformed& c : cases) {
        Bytes bytes = WriteVersionRecord(fullRecord());
        c.mutate(bytes);
        bytes.shrink_to_fit();  // so that any read past the end hits the sanitizer
        // Every case must fail through all three paths: the parse function, Load, and then
        // FixedInfo, because a failed Load leaves nothing loaded.
        EXPECT_THROW(ParseVersionRecord(bytes), TVersionError) << c.name;
        TVersionInfo info;
        EXPECT_THROW(info.Load(bytes), TVersionError) << c.name;
        EXPECT_THROW(info.FixedInfo(), TVersionError) << c.name;
    }
}

// An odd length whose stray byte the alignment would skip over.
TEST(VersionInfo, OddLengthIsAnErrorEvenWithRoomToSpare)
{
    TVersionRecord r;
    // A tiny record with one table "T" holding "K" = "ab".
    r.Strings = {{"T", {{"K", "ab"}}}};
    Bytes bytes = WriteVersionRecord(r);
    // The written size leaves 2 bytes past the last 4-byte boundary.
    ASSERT_EQ(bytes.size() % 4, 2u);
    // Adding 1 to the length and 2 bytes to the buffer keeps the odd length inside the buffer.
    // Padding to 4 would then cover the stray byte, yet the parser must still refuse it.
    putWord(bytes, 0, static_cast<std::uint16_t>(wordAt(bytes, 0) + 1));
    bytes.resize(bytes.size() + 2);
    EXPECT_THROW(ParseVersionRecord(bytes), TVersionError);
}

// Every cut of a valid record, whether its length field agrees or not, is read
// or refused without touching bytes outside the buffer.
TEST(VersionInfo, EveryTruncationIsSafe)
{
    const Bytes whole = WriteVersionRecord(fullRecord());
    // Every proper prefix is tried. Left alone, its length word claims more than the buffer holds,
    // so it must throw.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_THROW(ParseVersionRecord(cut), TVersionError) << size;
        // From 2 bytes on, the length word can be rewritten to the cut size. Such a cut may parse
        // or throw, but a cut that parses must have kept the fixed info whole.
        if (size >= 2) {
            putWord(cut, 0, static_cast<std::uint16_t>(size));
            try {
                const TVersionRecord r = ParseVersionRecord(cut);
                EXPECT_EQ(r.Fixed, fullRecord().Fixed) << size;
            } catch (const TVersionError&) {
            }
        }
    }
}

TEST(VersionInfo, NothingLoadedIsAnError)
{
    TVersionInfo info;
    // Before any Load, every accessor throws instead of returning empty data.
    EXPECT_THROW(info.FixedInfo(), TVersionError);
    EXPECT_THROW(info.StringFileInfo(), TVersionError);
    EXPECT_THROW(info.VarFileInfo(), TVersionError);
}

TEST(VersionInfo, FailedLoadForgetsEarlierRecord)
{
    TVersionInfo info;
    info.Load(HandMadeRecord);
    // The copy ends at byte 40, just before the fixed info, while its length word still claims 92
    // bytes.
    const Bytes broken(HandMadeRecord.begin(), HandMadeRecord.begin() + 40);
    EXPECT_THROW(info.Load(broken), TVersionError);
    // After the failed Load, the earlier hand-made record is gone too.
    EXPECT_THROW(info.FixedInfo(), TVersionError);
}

TEST(VersionInfo, LoadedValuesOutliveTheBytes)
{
    TVersionInfo info;
    {
        const Bytes bytes = WriteVersionRecord(fullRecord());
        // The byte vector is destroyed at the end of this block, before the accessors run, so the
        // loaded values must not point into it.
        info.Load(bytes);
    }
    EXPECT_EQ(info.FixedInfo().FileVersion(), (TFileVersion{3, 14, 15, 92}));
    EXPECT_EQ(info.StringFileInfo(), fullRecord().Strings);
}
