#pragma once

// Reading and saving files on Windows through the system's own calls, by UTF-16 names, with
// the same promises as on Linux: a save replaces the old file in one step or leaves it as it
// was, a read is bounded and never waits forever. Standard C++ over the Windows API, no Qt,
// so that it is tested under Wine with the core. The callers put the user's texts around
// the failures.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace litrion::win {

// A name given as UTF-8 (a file line, a test's literal) as Windows takes it.
std::wstring widePath(std::string_view utf8);
std::string utf8Text(std::wstring_view wide);

// A system failure: the Windows error code, for errorText(). A save in place whose old
// content could not be put back names the copy that holds it.
struct Failure {
    unsigned long code;
    std::wstring keptIn = {};
};

// Files that are not saved to or read as files, and a file that another save is writing.
enum class Refusal { Folder, Pipe, TooBig, Silent, Busy };
struct Refused {
    Refusal why;
};

// The user gave up (the `cancelled` flag was set); nothing was changed.
struct Cancelled {};

// The reason of a Windows error in Russian, the system's own words after it (UTF-8).
std::string errorText(unsigned long code);

using ContentSink = std::function<void(std::string_view piece)>;
using FileContent = std::function<void(const ContentSink& sink)>;

// Writes the content to a new file beside the target, flushes it to the disk and moves it
// over the target; on any failure the temporary file goes and the old file stays. A
// folder or a pipe is refused, a read-only file fails as the system would. Throws
// Failure, Refused or Cancelled; whatever the content throws ends the save the same way.
void saveFile(const std::wstring& path, const FileContent& content, const std::atomic_bool* cancelled = nullptr);

struct ReadBounds {
    std::size_t maxBytes;
    std::chrono::milliseconds quiet;
    const std::atomic_bool* cancelled = nullptr;
};

// The whole file. Throws Failure, Refused (Folder, TooBig, Silent) or Cancelled.
std::string readFile(const std::wstring& path, const ReadBounds& bounds);

// Both names lead to one existing file.
bool sameFile(const std::wstring& first, const std::wstring& second);

// False for a pipe or a device, whose reading may wait for a writer.
bool readsAtOnce(const std::wstring& path);

// Ctrl+C, Ctrl+Break and a closed console remove the temporary file of a save in progress,
// then end the program as they would have.
void installConsoleHandler();

// What that handler does before the program ends, for tests; true when a file was removed.
bool dropUnfinishedSave();

// Standard input, output and error pass bytes unchanged ("\n" stays "\n"), as on Linux.
void useBinaryStandardStreams();

// True when the descriptor is a console window rather than a file or a pipe.
bool isConsole(int fd);

// Shows UTF-8 text in the console whatever its code page; a character cut between two calls
// waits in `carry`. 0, or an errno value when the console took nothing.
int writeConsole(int fd, std::string_view utf8, std::string& carry);

} // namespace litrion::win
