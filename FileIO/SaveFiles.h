#pragma once

// The files a save makes beside its target: the temporary file that replaces it, and the
// copy of the old content kept while it is written in place.
#include <sys/stat.h>
#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <atomic>
#include <string_view>

#include "FileFailure.h"

namespace litrion::fileio {

// 0, or the errno of the write that failed; a short write is retried until the disk says
// why, a device that takes nothing now is waited for. Throws SaveCancelled once `cancelled`.
int writeAll(int fd, std::string_view bytes, const std::atomic_bool* cancelled);

// Keeps other saves out of a file written in place until `fd` is closed: two of them at once
// would leave a mix of both. A save that finds the file taken waits a short while for it,
// then gives up: false. A file system that keeps no locks lets the save go on unlocked.
// Throws SaveCancelled once `cancelled`.
bool lockForSave(int fd, const std::atomic_bool* cancelled);

// "." for a bare name.
QByteArray folderOf(const QByteArray& file);

// Syncs the folder's entries; some file systems cannot, which loses nothing.
void syncFolder(const QByteArray& folder);

// A new file beside the target, removed again unless it was renamed over the target.
class TempFile {
public:
    // 0, or the errno of the failed creation.
    int create(const QByteArray& folder, mode_t mode);
    ~TempFile();

    int fd() const { return fd_.get(); }
    int close() { return fd_.close(); }
    int renameTo(const QByteArray& target);
    // Takes the old file's owner and permissions; false when they cannot be kept.
    bool takeIdentity(const struct stat& old);

private:
    QByteArray name_;
    Descriptor fd_;
};

// The old content of a file about to be written in place, synced to disk first. Removed
// when the save is done or the old content is put back; left when the program is killed.
class Backup {
public:
    // `path` is the user's name of the target, for the messages.
    Backup(const QByteArray& target, const QString& path) : target_(target), path_(path) {}
    ~Backup();

    // Throws FileError when the copy cannot be made, SaveCancelled when the user gives up.
    void make(const std::atomic_bool* cancelled);
    // Puts the old content back into the target; false when that failed and the copy stays.
    bool restore();
    void remove();
    const QByteArray& name() const { return name_; }

private:
    int create();
    int copyFrom(int from, const std::atomic_bool* cancelled);

    QByteArray target_;
    const QString& path_;
    QByteArray name_;
    Descriptor fd_;
    bool keep_ = false;
};

} // namespace litrion::fileio
