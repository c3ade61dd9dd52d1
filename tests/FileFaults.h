#pragma once

#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <fcntl.h>
#include <functional>
#include <string>
#include <thread>

// Ways to make a save fail, shared by the tests of the file routines, the trainer and the tool.

// A tmpfs of a few kilobytes over a scratch folder, for the cases of a full disk. Mounting
// needs privileges (CI runs as root); where the machine refuses, mounted() is false and the
// test skips. The mount lives in a namespace of this test process only, so it vanishes with
// the process even if a test crashes.
class SmallDisk {
public:
    explicit SmallDisk(int kibibytes)
    {
        const std::string options = "size=" + std::to_string(kibibytes) + "k";
        mounted_ = dir_.isValid() && ::unshare(CLONE_NEWNS) == 0
            && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
            && ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, options.c_str()) == 0;
    }

    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }

    bool mounted() const { return mounted_; }
    QString path(const QString& name) const { return dir_.filePath(name); }

    // Takes all but `spareBytes` of the free space (to a block), in one filler file.
    void fill(qint64 spareBytes = 0) const
    {
        QFile filler(path(QStringLiteral("filler")));
        filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        filler.resize(filler.size() - spareBytes);
    }

    QStringList entries() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

// A file mounted over another one, as a container gets a single file from its host: a
// rename onto `over` then fails with "device or resource busy". Privileges and namespace
// as for SmallDisk; where the machine refuses, mounted() is false and the test skips.
class BindMountedFile {
public:
    BindMountedFile(const QString& file, const QString& over) : over_(QFile::encodeName(over))
    {
        mounted_ = ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
            && ::mount(QFile::encodeName(file).constData(), over_.constData(), nullptr, MS_BIND, nullptr) == 0;
    }
    ~BindMountedFile()
    {
        if (mounted_)
            ::umount2(over_.constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }

private:
    QByteArray over_;
    bool mounted_ = false;
};

// A size limit on written files (RLIMIT_FSIZE) fails a write part-way as a full disk does,
// and needs no privileges. SIGXFSZ is ignored meanwhile, so the write fails instead.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, oldSignal_);
    }

private:
    rlimit old_{};
    sighandler_t oldSignal_;
};

// Makes a folder refuse new files, for root too when the file system allows it; the files
// already in it stay writable.
class LockedFolder {
public:
    explicit LockedFolder(const QString& folder) : folder_(folder)
    {
        ::chmod(QFile::encodeName(folder).constData(), 0500);
        locked_ = ::geteuid() != 0
            || QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder}) == 0;
    }
    ~LockedFolder()
    {
        if (::geteuid() == 0)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder_});
        ::chmod(QFile::encodeName(folder_).constData(), 0700);
    }
    bool locked() const { return locked_; }

private:
    QString folder_;
    bool locked_ = false;
};

// A named pipe at `path`, with `feed` writing into it from another thread once a reader
// opens it; without `feed` nobody ever writes.
class Pipe {
public:
    Pipe(const QString& path, std::function<void(int)> feed) : path_(QFile::encodeName(path))
    {
        ::mkfifo(path_.constData(), 0600);
        if (feed)
            writer_ = std::thread([this, feed] {
                const int fd = ::open(path_.constData(), O_WRONLY | O_CLOEXEC);
                feed(fd);
                ::close(fd);
            });
    }
    ~Pipe()
    {
        if (writer_.joinable())
            writer_.join();
    }

    // As `yes > pipe`: writes until the reader has gone. SIGPIPE must be ignored meanwhile.
    static void endless(int fd)
    {
        const std::string lines(4096, 'y');
        while (::write(fd, lines.data(), lines.size()) > 0) {
        }
    }

private:
    QByteArray path_;
    std::thread writer_;
};

// Ignores SIGPIPE while it lives, for a writer whose reader gives up.
class NoSigpipe {
public:
    NoSigpipe() : old_(::signal(SIGPIPE, SIG_IGN)) {}
    ~NoSigpipe() { ::signal(SIGPIPE, old_); }

private:
    sighandler_t old_;
};
