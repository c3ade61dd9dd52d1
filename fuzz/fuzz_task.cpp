// Task files: a successful read is reproduced by a canonical file of the same
// task; a failed one names a line before which everything was readable.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Buckets.h"
#include "FuzzCheck.h"
#include "LineReader.h"
#include "TaskFile.h"
#include "TextEncoding.h"

using litrion::LineReader;
using litrion::readTask;
using litrion::TaskFile;

namespace {

// Rebuilds the first `count` lines with LF ends: {"t", "5"} with count 1 gives "t\n".
std::string joinLines(const std::vector<std::string_view>& lines, std::size_t count)
{
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) {
        bytes += lines[i];
        bytes += '\n';
    }
    return bytes;
}

void checkSuccess(const TaskFile& task, const std::vector<std::string_view>& lines)
{
    // The task's text is the first line, or empty when the text has no lines.
    FUZZ_CHECK(task.Text == (lines.empty() ? std::string_view() : lines.front()));

    // Text, then one capacity per line, all ended by CRLF; reading it back must give the same
    // task.
    std::string canonical = task.Text + "\r\n";
    for (const std::int32_t capacity : task.Capacities)
        canonical += std::to_string(capacity) + "\r\n";
    const TaskFile again = readTask(canonical);
    FUZZ_CHECK(again.ok() && again.Text == task.Text && again.Capacities == task.Capacities);

    litrion::TBuckets buckets = litrion::DefaultPuzzle();
    FUZZ_CHECK(litrion::applyTask(task, buckets));
    // Indexing Capacities by the vessel count relies on the task holding one capacity per vessel.
    for (std::size_t i = 0; i < buckets.size(); ++i)
        FUZZ_CHECK(buckets[i].Water == 0 && buckets[i].MaxWater == task.Capacities[i]);
    FUZZ_CHECK(buckets[0].Name == "A" && buckets[1].Name == "B" && buckets[2].Name == "C");
}

void checkFailure(const TaskFile& task, const std::vector<std::string_view>& lines)
{
    // BadLine counts from 1 and never names the first line, which holds the text; the line it
    // names is not blank.
    FUZZ_CHECK(task.BadLine >= 2 && task.BadLine <= lines.size());
    FUZZ_CHECK(!lines[task.BadLine - 1].empty());
    FUZZ_CHECK(task.Text.empty());
    // The lines before the bad one, joined into a file, must read as a whole task.
    FUZZ_CHECK(readTask(joinLines(lines, task.BadLine - 1)).ok());

    litrion::TBuckets buckets = litrion::DefaultPuzzle();
    // Applying a failed task is refused and leaves the default puzzle as it was.
    FUZZ_CHECK(!litrion::applyTask(task, buckets));
    FUZZ_CHECK(buckets == litrion::DefaultPuzzle());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = fuzzBytes(data, size);
    const TaskFile task = readTask(bytes);
    // The lines of the text the bytes hold (UTF-16 led by its mark read as its characters).
    const std::string text = litrion::fileText(std::string(bytes));
    // Split the same way the reader splits, so BadLine and the first line can be checked against
    // these lines.
    const std::vector<std::string_view> lines = LineReader::split(text);
    if (task.ok())
        checkSuccess(task, lines);
    else
        checkFailure(task, lines);
    return 0;
}
