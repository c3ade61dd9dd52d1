#include "TaskFile.h"

#include "IntegerParse.h"
#include "LineReader.h"
#include "TextEncoding.h"

namespace litrion {

namespace {

TaskFile failedAt(std::size_t line, std::string_view text, bool extraCapacity)
{
    TaskFile failed;
    failed.BadLine = line;
    failed.BadText = text;
    failed.ExtraCapacity = extraCapacity;
    return failed;
}

} // namespace

TaskFile readTask(std::string_view bytes)
{
    // The converted text is read again as bytes.
    if (isUtf16WithMark(bytes))
        return readTask(fileText(std::string(bytes)));
    TaskFile task;
    LineReader reader(bytes);
    if (!reader.atEnd())
        task.Text = reader.next();

    std::size_t filled = 0;
    while (!reader.atEnd()) {
        const std::string_view line = reader.next();
        // Skipped lines still advance lineNumber(), so BadLine counts the file's real lines.
        if (line.empty())
            continue;
        const IntConversion capacity = convertInt(line);
        // The vessels are three; a further capacity has nowhere to go.
        if (!capacity.ok() || filled == task.Capacities.size())
            return failedAt(reader.lineNumber(), line, capacity.ok());
        task.Capacities[filled++] = capacity.Value;
    }
    return task;
}

bool applyTask(const TaskFile& task, TBuckets& buckets)
{
    if (!task.ok())
        return false;
    for (std::size_t i = 0; i < buckets.size(); ++i)
        buckets[i].MaxWater = task.Capacities[i];
    ClearBuckets(buckets);
    return true;
}

} // namespace litrion
