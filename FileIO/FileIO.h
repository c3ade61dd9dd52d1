#pragma once

#include <QString>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

// An input/output failure; its text is shown to the user as it stands.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Thrown when the user gave up waiting for a read (ReadLimits::cancelled).
struct ReadCancelled {};
// Thrown when the user gave up a save (its `cancelled` flag); the old file is as it was.
struct SaveCancelled {};

// Far beyond any real task or algorithm, small enough to hold in memory.
inline constexpr std::size_t MaxFileBytes = 64 * 1024 * 1024;

// How much a read may take: the bytes it may keep, and how long a pipe or device may stay
// silent before it is given up.
struct ReadLimits {
    std::size_t maxBytes = MaxFileBytes;
    std::chrono::milliseconds quiet{10'000};
    const std::atomic_bool* cancelled = nullptr;  // checked while waiting for a pipe or device
};

// The whole file as bytes. Throws FileError with the reason, in Russian.
std::string readWholeFile(const QString& path, const ReadLimits& limits = {});

// True unless the path names a pipe, a device or a socket, whose reading may wait for a writer.
bool readsAtOnce(const QString& path);

// Both paths name one existing file (the same file through a link counts too).
bool sameFile(const QString& first, const QString& second);

// Replaces the file in one step: on any failure the old file stays as it was. Where a
// replacement would change what the name stands for (a device, a file with several
// hard links, a locked folder, a file mounted over another) the file is written in place
// instead, its old content first copied, synced, to NAME.litrion-backup beside it (in the
// temporary folder when its folder takes no new files); the copy is put back after a
// failure and removed after success, so that only a save cut off by a crash leaves it.
// A link, a dangling one too, is written through. Pipes and sockets are refused: a save
// must not wait for a reader. Throws FileError with the reason, in Russian, or
// SaveCancelled once `cancelled` is set.
void writeFileAtomically(const QString& path, const std::string& bytes, const std::atomic_bool* cancelled = nullptr);

// Hands a piece of a file's content on; it throws FileError when the piece cannot be written.
using ContentSink = std::function<void(std::string_view piece)>;
// Gives a file's content to the sink a piece at a time, so that a large file is never
// whole in memory. It may be asked more than once (writing in place first counts the
// bytes) and must give the same bytes each time; whatever it throws ends the save.
using FileContent = std::function<void(const ContentSink& sink)>;

// The same save, its content made while it is written.
void writeFileAtomically(const QString& path, const FileContent& content, const std::atomic_bool* cancelled = nullptr);

// What the old content of a file written in place is kept in until the save is done.
inline constexpr char BackupSuffix[] = ".litrion-backup";
