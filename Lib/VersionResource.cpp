/*
 * Parses a version record from its little-endian bytes into a TVersionRecord, and caches that
 * record for TVersionResource. readBlock decodes one block and checks it against its enclosing
 * limit. forEachChild walks the 4-byte-aligned children inside a parent, and the helper readers
 * turn the fixed info, string tables and translations into values. Any inconsistency ends the
 * parse through fail, which throws TVersionError. TVersionResource keeps a view of bytes it does
 * not own and parses them on first access.
 */
#include "VersionResource.h"

#include <string>

#include "Utf16.h"
#include "VersionError.h"

namespace litrion {

namespace {

using Bytes = std::span<const std::uint8_t>;

// wLength, wValueLength, wType.
constexpr std::size_t HeaderSize = 6;
// The header and at least the key's terminating zero.
constexpr std::size_t MinBlockSize = HeaderSize + 2;

constexpr std::size_t alignUp(std::size_t offset)
{
    // Rounds up to a multiple of 4, e.g. 13 becomes 16 and 16 stays 16.
    return (offset + 3) & ~std::size_t{3};
}

// Callers have checked that the bytes are there.
std::uint16_t wordAt(Bytes data, std::size_t at)
{
    // The low byte comes first.
    return static_cast<std::uint16_t>(data[at] | data[at + 1] << 8);
}

std::uint32_t dwordAt(Bytes data, std::size_t at)
{
    return wordAt(data, at) | std::uint32_t{wordAt(data, at + 2)} << 16;
}

[[noreturn]] void fail(const std::string& what)
{
    throw TVersionError("Malformed version record: " + what);
}

// One block of the record, its offsets counted from the start of the record
// (which is also what padding aligns to).
struct Block {
    std::size_t End = 0;
    std::uint16_t Type = 0;
    std::u16string Key;
    std::size_t ValueStart = 0;
    std::size_t ValueSize = 0;  // bytes
    std::size_t ChildrenStart = 0;

    Bytes value(Bytes data) const { return data.subspan(ValueStart, ValueSize); }
};

// Reads the block at `at`, which must lie wholly before `limit`.
Block readBlock(Bytes data, std::size_t at, std::size_t limit)
{
    // Subtracting assumes at <= limit, which the callers keep.
    if (limit - at < HeaderSize)
        fail("block header cut short");
    const std::size_t length = wordAt(data, at);
    const std::uint16_t valueLength = wordAt(data, at + 2);
    Block block;
    block.Type = wordAt(data, at + 4);
    if (length < MinBlockSize)
        fail("block length too small");
    if (length % 2 != 0)
        fail("odd block length");
    // Compared by subtraction, so at + length cannot overflow.
    if (length > limit - at)
        fail("block runs past its end");
    if (block.Type != BinaryBlock && block.Type != TextBlock)
        fail("unknown block type");
    block.End = at + length;

    std::size_t pos = at + HeaderSize;
    // The key is read in UTF-16 units up to its zero unit, which must lie inside the block.
    for (;; pos += 2) {
        if (pos + 2 > block.End)
            fail("block key not terminated");
        const char16_t c = wordAt(data, pos);
        if (c == 0)
            break;
        block.Key += c;
    }
    // For a header at 0 and key "AB", the terminator ends at 12, so the value starts at
    // alignUp(12) = 12.
    block.ValueStart = alignUp(pos + 2);
    // A text value's length counts UTF-16 units and a binary one counts bytes: a wValueLength of 5
    // gives 10 bytes for text.
    block.ValueSize = block.Type == TextBlock ? std::size_t{valueLength} * 2 : valueLength;
    // Alignment may carry ValueStart past End; that is allowed only for an empty value. ValueStart
    // is tested first so the subtraction cannot wrap.
    if (block.ValueSize != 0 && (block.ValueStart > block.End || block.ValueSize > block.End - block.ValueStart))
        fail("block value runs past its end");
    // ChildrenStart may lie past End; the child loop then does not run.
    block.ChildrenStart = block.ValueSize == 0 ? block.ValueStart : alignUp(block.ValueStart + block.ValueSize);
    return block;
}

template <typename OnChild>
void forEachChild(Bytes data, const Block& parent, OnChild onChild)
{
    // Each child is at least MinBlockSize long, so this ends.
    for (std::size_t at = parent.ChildrenStart; at < parent.End;) {
        const Block child = readBlock(data, at, parent.End);
        onChild(child);
        // The next sibling starts at the aligned end; passing parent.End ends the loop.
        at = alignUp(child.End);
    }
}

// A text value ends at its first zero unit or at the end of the value.
std::string textValue(Bytes data, const Block& block)
{
    const Bytes value = block.value(data);
    std::u16string text;
    // A trailing odd byte is ignored.
    for (std::size_t i = 0; i + 1 < value.size(); i += 2) {
        const char16_t c = wordAt(value, i);
        if (c == 0)
            break;
        text += c;
    }
    return Utf16ToUtf8(text);
}

TVersionFixedInfo readFixedInfo(Bytes data, const Block& root)
{
    // This exact-size check also covers the 4 bytes that the signature read needs.
    if (root.Type != BinaryBlock || root.ValueSize != FixedInfoSize)
        fail("no fixed file information");
    const Bytes value = root.value(data);
    if (dwordAt(value, 0) != FixedInfoSignature)
        fail("wrong fixed file information signature");
    std::uint32_t fields[FixedInfoSize / 4];
    for (std::size_t i = 0; i < FixedInfoSize / 4; ++i)
        fields[i] = dwordAt(value, i * 4);
    return {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6],
            fields[7], fields[8], fields[9], fields[10], fields[11], fields[12]};
}

TStringTable readStringTable(Bytes data, const Block& table)
{
    TStringTable result{Utf16ToUtf8(table.Key), {}};
    forEachChild(data, table, [&](const Block& entry) {
        result.Strings.push_back({Utf16ToUtf8(entry.Key), textValue(data, entry)});
    });
    return result;
}

void readTranslations(Bytes data, const Block& var, TVarFileInfo& vars)
{
    // Each entry is two words, so 8 bytes give 2 translations.
    if (var.ValueSize % 4 != 0)
        fail("translation list of odd size");
    const Bytes value = var.value(data);
    for (std::size_t i = 0; i < value.size(); i += 4)
        vars.Translations.push_back({wordAt(value, i), wordAt(value, i + 2)});
}

} // namespace

TVersionRecord ParseVersionRecord(Bytes data)
{
    if (data.size() < HeaderSize)
        fail("too short");
    const Block root = readBlock(data, 0, data.size());
    if (root.Key != VersionInfoKey)
        fail("not a VS_VERSION_INFO block");

    TVersionRecord record;
    record.Fixed = readFixedInfo(data, root);
    // Children with other keys are skipped. String tables sit one level below StringFileInfo.
    forEachChild(data, root, [&](const Block& child) {
        if (child.Key == StringFileInfoKey) {
            forEachChild(data, child, [&](const Block& table) {
                record.Strings.push_back(readStringTable(data, table));
            });
        } else if (child.Key == VarFileInfoKey) {
            forEachChild(data, child, [&](const Block& var) {
                if (var.Key == TranslationKey)
                    readTranslations(data, var, record.Vars);
            });
        }
    });
    return record;
}

void TVersionResource::SetRawData(Bytes data)
{
    // Drops the cached record, so the next access parses the new bytes.
    FRecord.reset();
    FRawData = data;
}

void TVersionResource::DetachRawData()
{
    FRawData.reset();
}

const TVersionRecord& TVersionResource::Parsed()
{
    // Parses only once. If the parse throws, FRecord stays empty and the next call tries again.
    // After DetachRawData, the cached record is still returned.
    if (FRawData && !FRecord)
        FRecord = ParseVersionRecord(*FRawData);
    if (!FRecord)
        throw TVersionError("No version record loaded");
    return *FRecord;
}

const TVersionFixedInfo& TVersionResource::FixedInfo()
{
    return Parsed().Fixed;
}

const TStringFileInfo& TVersionResource::StringFileInfo()
{
    return Parsed().Strings;
}

const TVarFileInfo& TVersionResource::VarFileInfo()
{
    return Parsed().Vars;
}

} // namespace litrion
