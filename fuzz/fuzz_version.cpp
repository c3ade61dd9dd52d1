// Feeds the version-record parser arbitrary bytes, and a full record with the
// input laid over it, so mutations reach every kind of block. A bad record may be
// refused, never read out of bounds; whatever parses must write back the same.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "FuzzCheck.h"
#include "VersionError.h"
#include "VersionRecordWriter.h"
#include "VersionResource.h"

using namespace litrion;

namespace {

const std::vector<std::uint8_t>& fullRecordBytes()
{
    static const std::vector<std::uint8_t> bytes = [] {
        TVersionRecord r;
        r.Fixed.FileVersionMS = 0x00010000;
        r.Fixed.FileType = 1;
        r.Strings = {{"041904B0", {{"FileVersion", "1.0.0.0"}, {"ProductName", "Литрион"}}}};
        r.Vars.Translations = {{0x0419, 1200}};
        return WriteVersionRecord(r);
    }();
    return bytes;
}

void parseAndCheck(const std::vector<std::uint8_t>& bytes)
{
    TVersionRecord record;
    try {
        record = ParseVersionRecord(bytes);
    } catch (const TVersionError&) {
        return;
    }
    std::vector<std::uint8_t> written;
    try {
        written = WriteVersionRecord(record);
    } catch (const TVersionError&) {
        return;  // unknown blocks were skipped and the rest may not fit a 16-bit length
    }
    FUZZ_CHECK(ParseVersionRecord(written) == record);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    parseAndCheck(std::vector<std::uint8_t>(data, data + size));

    std::vector<std::uint8_t> overlaid = fullRecordBytes();
    if (size >= 2) {
        const std::size_t at = (std::size_t{data[0]} << 8 | data[1]) % overlaid.size();
        for (std::size_t i = 2; i < size && at + i - 2 < overlaid.size(); ++i)
            overlaid[at + i - 2] ^= data[i];
    }
    parseAndCheck(overlaid);
    return 0;
}
