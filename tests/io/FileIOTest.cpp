/*
 * Tests the file layer the programs save and read through: writeFileAtomically must leave either
 * the new content whole or the old content untouched, keep the file's mode and its links, and name
 * the reason in Russian, while readWholeFile must stop at its size bound, on a silent pipe or when
 * cancelled. FileIOTest gives each test a scratch folder and turns a FileError into its text, so a
 * failure is compared as a string. InPlaceSave repeats three checks for each kind of file that
 * must be written in place, where the old content waits in a copy. Helpers from FileFaults.h set
 * up full disks, size limits, locked folders, pipes and mounts, and a test skips when the machine
 * refuses one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <utility>

#include "../FileFaults.h"
#include "FileIO.h"
#include "NativePath.h"
#include "SystemError.h"

#include <QCoreApplication>

using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

class FileIOTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }

    // Seeds files through writeFileAtomically itself, so every test starts from what a save
    // leaves.
    QString write(const QString& name, const std::string& bytes) const
    {
        const QString file = path(name);
        writeFileAtomically(file, bytes);
        return file;
    }

    static std::string read(const QString& file) { return readWholeFile(file); }

    // A failed stat is recorded as a test failure and a zeroed struct comes back, so the test
    // carries on.
    static struct stat status(const QString& file)
    {
        struct stat info {};
        EXPECT_EQ(::stat(nativePath(file).constData(), &info), 0) << file.toStdString();
        return info;
    }

    // Turns a FileError into its text so tests compare reasons as strings; the marker for no
    // exception makes a missing failure show as a mismatch, and any other exception passes
    // through.
    static std::string failureOf(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const FileError& error) {
            return error.what();
        }
        return "<no failure>";
    }

    // Hidden and system entries are listed too, so a leftover temporary with a dot name would
    // still be seen; subfolders are not listed.
    QStringList entries() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }

    QTemporaryDir dir_;
};

// ---- saving -------------------------------------------------------------------------------

const std::string OldAlgorithm = "Вылей A\r\n";

// 6.5 KB: more than one block, so a disk with a block free takes part of it.
std::string bigAlgorithm()
{
    // Each round adds 24 bytes, 18 for the Cyrillic line and 6 for A->B, so 271 rounds give 6504
    // bytes.
    std::string bytes;
    while (bytes.size() < 6500)
        bytes += "Наполни A\r\nA->B\r\n";
    return bytes;
}

TEST_F(FileIOTest, SaveReplacesTheFileAndKeepsItsPermissions)
{
    const QString file = write("a.lprg", OldAlgorithm);
    // 0640 is set first so the check after the save shows the mode was carried over to the new
    // content.
    ASSERT_EQ(::chmod(nativePath(file).constData(), 0640), 0);
    const std::string bytes = bigAlgorithm();
    writeFileAtomically(file, bytes);
    EXPECT_EQ(read(file), bytes);
    EXPECT_EQ(status(file).st_mode & 07777, 0640u);
    EXPECT_EQ(entries(), QStringList{"a.lprg"}) << "no temporary file is left";

    if (::geteuid() == 0)
        return;  // root writes whatever the permissions say
    // Only the file is made read-only; its folder stays writable, so the refusal shows the save
    // respects the file's own mode rather than replacing it by rename.
    ASSERT_EQ(::chmod(nativePath(file).constData(), 0440), 0);
    EXPECT_THAT(failureOf([&] { writeFileAtomically(file, OldAlgorithm); }), HasSubstr("Доступ запрещён"));
    EXPECT_EQ(read(file), bytes);
}

TEST_F(FileIOTest, SaveOnAFullDiskKeepsTheOldFileAndSaysWhy)
{
    SmallDisk disk(64);
    if (!disk.mounted())
        GTEST_SKIP() << "this machine does not allow mounting a small file system";
    const QString file = disk.path("old.lprg");
    writeFileAtomically(file, OldAlgorithm);
    // Nothing free, then one block free for a save of two blocks.
    for (const qint64 spare : {0, 4096}) {
        disk.fill(spare);
        EXPECT_THAT(failureOf([&] { writeFileAtomically(file, bigAlgorithm()); }),
            StartsWith("Не удалось сохранить файл «" + file.toStdString() + "»: Нет свободного места на устройстве ("))
            << spare;
        EXPECT_EQ(read(file), OldAlgorithm) << spare;
        // Only the filler and the old file remain, so the failed save removed its partial copy.
        EXPECT_EQ(disk.entries(), (QStringList{"filler", "old.lprg"})) << spare;
    }
}

TEST_F(FileIOTest, SaveCutShortByASizeLimitKeepsTheOldFile)
{
    const QString file = write("old.lprg", OldAlgorithm);
    std::string failure;
    {
        // The limit ends with the block, before the checks read the file; the 6504 bytes of
        // bigAlgorithm exceed its 4096.
        FileSizeLimit limit(4096);
        failure = failureOf([&] { writeFileAtomically(file, bigAlgorithm()); });
    }
    EXPECT_THAT(failure, HasSubstr("Файл слишком велик"));
    EXPECT_EQ(read(file), OldAlgorithm);
    EXPECT_EQ(entries(), QStringList{"old.lprg"});
}

// A streamed content of `lines` lines, several blocks long, that may give up after `failAt` of them.
FileContent streamedLines(std::size_t lines, std::size_t failAt = SIZE_MAX)
{
    // Each call starts from line zero, so the content can be played more than once with the same
    // bytes; each line is 18 bytes, so 300,000 lines make 5,400,000.
    return [=](const ContentSink& sink) {
        for (std::size_t line = 0; line < lines; ++line) {
            if (line == failAt)
                throw FileError("не хватило памяти");
            sink("Наполни A\r\n");
        }
    };
}

std::string joined(const FileContent& content)
{
    std::string bytes;
    content([&bytes](std::string_view piece) { bytes += piece; });
    return bytes;
}

TEST_F(FileIOTest, StreamedSaveWritesEveryPieceByRenameAndInPlace)
{
    const FileContent content = streamedLines(300'000);
    const QString file = write("a.lprg", OldAlgorithm);
    writeFileAtomically(file, content);
    EXPECT_EQ(read(file), joined(content));

    const QString hardLink = path("hard.lprg");
    ASSERT_EQ(::link(nativePath(file).constData(), nativePath(hardLink).constData()), 0);
    // The file is set back first so the save through the hard link, written in place, is seen
    // through the first name too.
    writeFileAtomically(file, OldAlgorithm);
    writeFileAtomically(hardLink, content);
    EXPECT_EQ(read(file), joined(content));
    EXPECT_EQ(entries(), (QStringList{"a.lprg", "hard.lprg"}));
}

// Several blocks are on the disk already when the content or the disk gives up.
TEST_F(FileIOTest, StreamedSaveThatFailsPartWayKeepsTheOldFile)
{
    const QString file = write("old.lprg", OldAlgorithm);
    // The content throws after 250,000 lines, 4,500,000 bytes, and its own message comes back
    // unchanged.
    EXPECT_EQ(failureOf([&] { writeFileAtomically(file, streamedLines(300'000, 250'000)); }), "не хватило памяти");
    EXPECT_EQ(read(file), OldAlgorithm);
    EXPECT_EQ(entries(), QStringList{"old.lprg"});

    std::string failure;
    {
        // 2 << 20 is 2,097,152 bytes, well below the 5,400,000 the content gives, so the limit
        // cuts in mid-stream.
        FileSizeLimit limit(2 << 20);
        failure = failureOf([&] { writeFileAtomically(file, streamedLines(300'000)); });
    }
    EXPECT_THAT(failure, HasSubstr("Файл слишком велик"));
    EXPECT_EQ(read(file), OldAlgorithm);
    EXPECT_EQ(entries(), QStringList{"old.lprg"});
}

TEST_F(FileIOTest, SaveKeepsHardLinksAndLinksPointingAtTheFile)
{
    const QString file = write("a.lprg", OldAlgorithm);
    const QString hardLink = path("hard.lprg");
    const QString softLink = path("soft.lprg");
    ASSERT_EQ(::link(nativePath(file).constData(), nativePath(hardLink).constData()), 0);
    ASSERT_EQ(::symlink("a.lprg", nativePath(softLink).constData()), 0);
    // An unchanged inode shows the saves wrote into the existing file rather than renaming a new
    // one over it.
    const ino_t inode = status(file).st_ino;

    writeFileAtomically(hardLink, "A->B\r\n");
    EXPECT_EQ(read(file), "A->B\r\n");
    EXPECT_EQ(status(file).st_ino, inode);

    writeFileAtomically(softLink, "B->A\r\n");
    EXPECT_EQ(read(file), "B->A\r\n");
    struct stat link {};
    ASSERT_EQ(::lstat(nativePath(softLink).constData(), &link), 0);
    // The symbolic link is still a link after the save through it, not a regular file put in its
    // place.
    EXPECT_TRUE(S_ISLNK(link.st_mode));
    EXPECT_EQ(entries().size(), 3);
}

TEST_F(FileIOTest, SaveIntoALockedFolderWritesTheWritableFileInPlace)
{
    ASSERT_TRUE(QDir(dir_.path()).mkdir("locked"));
    const QString file = write("locked/a.lprg", OldAlgorithm);
    const QString fresh = path("locked/new.lprg");
    std::string refusal;
    {
        // The lock is lifted at the end of the block, before the checks and the scratch folder's
        // removal.
        LockedFolder lock(path("locked"));
        if (!lock.locked())
            GTEST_SKIP() << "cannot make a folder read-only here";
        // The existing file is writable, so it is written in place; the new file would have to be
        // created in the locked folder and is refused.
        writeFileAtomically(file, "A->C\r\n");
        refusal = failureOf([&] { writeFileAtomically(fresh, "A->C\r\n"); });
    }
    EXPECT_EQ(read(file), "A->C\r\n");
    EXPECT_THAT(refusal, StartsWith("Не удалось сохранить файл «" + fresh.toStdString() + "»: "));
    EXPECT_FALSE(QFile::exists(fresh));
}

TEST_F(FileIOTest, SaveOntoDevicesWritesInPlaceAndReportsFailures)
{
    // Writing to /dev/null must succeed, while /dev/full reports no space and a folder is refused
    // by name.
    writeFileAtomically(QStringLiteral("/dev/null"), OldAlgorithm);
    EXPECT_THAT(failureOf([] { writeFileAtomically(QStringLiteral("/dev/full"), OldAlgorithm); }),
        HasSubstr("Нет свободного места"));
    EXPECT_THAT(failureOf([&] { writeFileAtomically(dir_.path(), OldAlgorithm); }), HasSubstr("это папка"));
    EXPECT_EQ(entries(), QStringList{}) << "no copy of a device's content is made";
}

// A save would wait on a pipe for as long as its reader pleases: pipes and sockets are
// refused at once, with or without someone at the other end.
TEST_F(FileIOTest, SaveRefusesPipesAndSockets)
{
    const Pipe unread(path("unread.lprg"), nullptr);
    const QByteArray reading = nativePath(path("unread.lprg"));
    // A non-blocking open of a named pipe's read end succeeds without a writer, so this pipe has a
    // reader that never reads, while alone has none.
    const int reader = ::open(reading.constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const Pipe alone(path("alone.lprg"), nullptr);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = nativePath(path("socket.lprg"));
    // The address was zeroed, so a path shorter than sun_path keeps its terminating zero after the
    // copy.
    ASSERT_LT(static_cast<std::size_t>(socketPath.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketPath.constData(), static_cast<std::size_t>(socketPath.size()));
    ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const QString symlinkToPipe = path("link.lprg");
    ASSERT_TRUE(QFile::link(path("unread.lprg"), symlinkToPipe));

    const std::string pipe = "это именованный канал, а не файл: сохранение ждало бы, пока его прочтут; выберите обычный файл";
    const std::pair<QString, std::string> cases[] = {{path("unread.lprg"), pipe}, {path("alone.lprg"), pipe},
        {symlinkToPipe, pipe}, {path("socket.lprg"), "это сокет, а не файл; выберите обычный файл"}};
    for (const auto& [target, reason] : cases)
        EXPECT_EQ(failureOf([&] { writeFileAtomically(target, bigAlgorithm()); }),
            "Не удалось сохранить файл «" + target.toStdString() + "»: " + reason)
            << target.toStdString();
    ::close(reader);
    ::close(socket);
}

// ---- writing in place ---------------------------------------------------------------------

// A content of `bytes` bytes that notes, each time it is made, what the copy of the old
// content at `backup` then holds.
struct WatchedContent {
    QString backup;
    std::size_t bytes = 3 << 20;
    std::vector<std::string> seen;

    FileContent content()
    {
        return [this](const ContentSink& sink) {
            QFile copy(backup);
            seen.push_back(copy.open(QIODevice::ReadOnly) ? copy.readAll().toStdString() : "<none>");
            const std::string line = "Наполни A\r\n";
            // Whole lines of 18 bytes are written until the count reaches the target, so 3 << 20,
            // 3,145,728, becomes 174,763 lines, 3,145,734 bytes, which linesOf rebuilds by the
            // same rule.
            for (std::size_t written = 0; written < bytes; written += line.size())
                sink(line);
        };
    }
};

std::string linesOf(std::size_t bytes)
{
    std::string text;
    while (text.size() < bytes)
        text += "Наполни A\r\n";
    return text;
}

// The files a save must write in place to keep them what they are.
enum class InPlace { HardLink, LockedFolder, BindMountedFile };

// The temporary folder of this process set to `folder` while it lives. Tests that run side
// by side in the shared one would meet each other's copy there and take the next name.
class TemporaryFolderOverride {
public:
    // Records whether TMPDIR was set at all, apart from its value, so the destructor can unset it
    // rather than leave it empty.
    explicit TemporaryFolderOverride(const QString& folder)
        : had_(qEnvironmentVariableIsSet("TMPDIR"))
        , old_(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(folder));
    }
    ~TemporaryFolderOverride()
    {
        if (had_)
            qputenv("TMPDIR", old_);
        else
            qunsetenv("TMPDIR");
    }

private:
    bool had_;
    QByteArray old_;
};

// Googletest prints the parameter with this in failure messages; the names follow the order of
// InPlace.
void PrintTo(InPlace kind, std::ostream* os)
{
    const char* names[] = {"hard_link", "locked_folder", "bind_mounted_file"};
    *os << names[static_cast<int>(kind)];
}

class InPlaceSave : public FileIOTest, public ::testing::WithParamInterface<InPlace> {
protected:
    void SetUp() override
    {
        target_ = prepare();
        if (target_.isEmpty())
            GTEST_SKIP() << "this machine cannot make such a file";
        // A locked folder takes no copy: it goes to the temporary folder.
        const QString folder = GetParam() == InPlace::LockedFolder ? QDir::tempPath() : QFileInfo(target_).path();
        // QDir::tempPath reads TMPDIR on Unix, so for a locked folder the copy lands in the
        // temporary folder that prepare set up; for the others it sits beside the target.
        backup_ = folder + "/" + QFileInfo(target_).fileName() + BackupSuffix;
        before_ = entries();
    }

    // The file to save, holding the old algorithm; empty when this machine cannot make it.
    QString prepare()
    {
        switch (GetParam()) {
        case InPlace::HardLink: {
            const QString file = write("a.lprg", OldAlgorithm);
            // An empty path tells SetUp to skip when the link cannot be made.
            return ::link(nativePath(file).constData(), nativePath(path("hard.lprg")).constData()) == 0 ? file : QString();
        }
        case InPlace::LockedFolder: {
            QDir(dir_.path()).mkdir("temporary");
            // TMPDIR points into the scratch folder before the lock, so the copy goes where this
            // test alone writes.
            temporary_ = std::make_unique<TemporaryFolderOverride>(path("temporary"));
            QDir(dir_.path()).mkdir("locked");
            const QString file = write("locked/a.lprg", OldAlgorithm);
            // The lock comes after the file is written, since a locked folder would refuse it.
            lock_ = std::make_unique<LockedFolder>(path("locked"));
            return lock_->locked() ? file : QString();
        }
        case InPlace::BindMountedFile: {
            const QString file = write("a.lprg", OldAlgorithm);
            // The mount is made from source.lprg onto a.lprg; a failed mount skips the test.
            mount_ = std::make_unique<BindMountedFile>(write("source.lprg", OldAlgorithm), file);
            return mount_->mounted() ? file : QString();
        }
        }
        return {};
    }

    std::unique_ptr<TemporaryFolderOverride> temporary_;
    // Taken back before the folder is removed.
    std::unique_ptr<BindMountedFile> mount_;
    // Declared last, so it is destroyed first, before mount_ and temporary_, and all three go
    // before the base class removes the scratch folder.
    std::unique_ptr<LockedFolder> lock_;
    QString target_;
    QString backup_;
    QStringList before_;
};

TEST_P(InPlaceSave, KeepsTheOldContentBesideWhileWritingAndRemovesItAfter)
{
    WatchedContent watched{backup_, 3 << 20, {}};
    writeFileAtomically(target_, watched.content());
    ASSERT_FALSE(watched.seen.empty());
    EXPECT_EQ(watched.seen.back(), OldAlgorithm) << "while the file was being overwritten";
    EXPECT_EQ(read(target_), linesOf(watched.bytes));
    EXPECT_FALSE(QFile::exists(backup_));
    EXPECT_EQ(entries(), before_);
}

TEST_P(InPlaceSave, PutsTheOldContentBackWhenTheSaveFailsOrIsCancelledPartWay)
{
    // Two blocks are written over the old content before the content gives up.
    const auto failing = [](const std::function<void()>& giveUp) {
        return FileContent([giveUp, calls = std::make_shared<int>(0)](const ContentSink& sink) {
            // The counter is shared by copies of the lambda, so only the second call, the one
            // writing, gives up.
            const bool writing = ++*calls > 1;  // the first pass only counts the bytes
            for (int line = 0; line < 300'000; ++line) {
                if (writing && line == 250'000)
                    giveUp();
                sink("Наполни A\r\n");
            }
        });
    };
    EXPECT_EQ(failureOf([&] { writeFileAtomically(target_, failing([] { throw FileError("не хватило памяти"); })); }),
        "не хватило памяти");
    EXPECT_EQ(read(target_), OldAlgorithm);

    std::atomic_bool cancelled{false};
    // The flag is set from inside the content, so the save sees the cancel part-way and must still
    // put the old content back.
    EXPECT_THROW(writeFileAtomically(target_, failing([&] { cancelled = true; }), &cancelled), SaveCancelled);
    EXPECT_EQ(read(target_), OldAlgorithm);
    EXPECT_FALSE(QFile::exists(backup_));
    EXPECT_EQ(entries(), before_);
}

// Two saves in place of one file at once would leave a mix of both: the second waits a short
// while for the first, then gives up with the reason and changes nothing.
TEST_P(InPlaceSave, SecondSaveWhileTheFirstWritesGivesUpAndTheFirstEndsAsIfAlone)
{
    const std::string first = bigAlgorithm();
    std::string secondFailure;
    bool held = false;
    writeFileAtomically(target_, FileContent([&](const ContentSink& sink) {
        // Held, once it writes in place (the old content waits in the copy), until the second
        // save has ended.
        if (QFile::exists(backup_) && !std::exchange(held, true)) {
            // The second save runs on its own thread while this one is held inside its content,
            // and the join keeps the first from going on until the second has given up.
            std::thread second([&] { secondFailure = failureOf([&] { writeFileAtomically(target_, "A->B\r\n"); }); });
            second.join();
        }
        sink(first);
    }));
    ASSERT_TRUE(held);
    EXPECT_THAT(secondFailure, HasSubstr("»: его сейчас сохраняет другая программа или другое окно"));
    EXPECT_EQ(read(target_), first);
    EXPECT_EQ(entries(), before_);
}

INSTANTIATE_TEST_SUITE_P(Files, InPlaceSave,
    ::testing::Values(InPlace::HardLink, InPlace::LockedFolder, InPlace::BindMountedFile));

// A save that fails after the first blocks went over the old content, and cannot put it
// back either (the file turned immutable half-way), leaves the copy and says where it is.
TEST_F(FileIOTest, OldContentThatCannotBePutBackStaysInTheCopyAndIsNamed)
{
    const QString file = write("a.lprg", OldAlgorithm);
    ASSERT_EQ(::link(nativePath(file).constData(), nativePath(path("hard.lprg")).constData()), 0);
    bool immutable = false;
    // The calls counter lives in the mutable lambda; on the second, writing call chattr makes the
    // file immutable after 4,500,000 bytes.
    const FileContent content = [&, calls = 0](const ContentSink& sink) mutable {
        const bool writing = ++calls > 1;
        for (int line = 0; line < 300'000; ++line) {
            if (writing && line == 250'000)
                immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), file}) == 0;
            sink("Наполни A\r\n");
        }
    };
    const std::string failure = failureOf([&] { writeFileAtomically(file, content); });
    // Immutability is taken off before the skip, so the scratch folder can be removed and the
    // later saves can write.
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), file});
    if (!immutable)
        GTEST_SKIP() << "cannot make a file immutable here";
    const QString backup = file + BackupSuffix;
    EXPECT_THAT(failure, StartsWith("Не удалось сохранить файл «" + file.toStdString() + "»: Действие не разрешено ("));
    EXPECT_THAT(failure, HasSubstr("; прежнее содержимое файла — в «" + backup.toStdString() + "»"));
    EXPECT_EQ(read(backup), OldAlgorithm);

    // The next save leaves that copy alone and keeps its own beside it.
    const std::string partial = read(file);
    // The first copy's name is taken, so the next save is expected to use the name with -2 added.
    WatchedContent watched{backup + "-2", 3 << 20, {}};
    writeFileAtomically(file, watched.content());
    // The -2 copy held what the failed save left in the file, not the algorithm in the first copy.
    EXPECT_EQ(watched.seen.back(), partial);
    EXPECT_EQ(read(backup), OldAlgorithm);
    EXPECT_FALSE(QFile::exists(backup + "-2"));
}

// ---- links --------------------------------------------------------------------------------

TEST_F(FileIOTest, SaveThroughALinkWritesWhereItPointsEvenAFileNotYetThere)
{
    ASSERT_TRUE(QDir(dir_.path()).mkdir("sub"));
    // hop.lprg points at far.lprg, which does not exist, so the chain case must follow two links
    // and create the last target.
    ASSERT_TRUE(QFile::link("far.lprg", path("hop.lprg")));
    struct Link {
        const char* name;
        QString pointsAt;
        const char* file;  // what the save must create
    };
    const Link links[] = {
        {"relative.lprg", "missing.lprg", "missing.lprg"},
        {"into-folder.lprg", "sub/new.lprg", "sub/new.lprg"},
        {"absolute.lprg", path("abs.lprg"), "abs.lprg"},
        {"chain.lprg", "hop.lprg", "far.lprg"},
    };
    for (const Link& link : links) {
        ASSERT_EQ(::symlink(nativePath(link.pointsAt).constData(), nativePath(path(link.name)).constData()), 0);
        writeFileAtomically(path(link.name), "A->B\r\n");
        EXPECT_TRUE(QFileInfo(path(link.name)).isSymLink()) << link.name;
        EXPECT_EQ(read(path(link.file)), "A->B\r\n") << link.name;
    }

    // Two links pointing at each other, so following them never ends and the save must report the
    // loop.
    ASSERT_TRUE(QFile::link("loop-b.lprg", path("loop-a.lprg")));
    ASSERT_TRUE(QFile::link("loop-a.lprg", path("loop-b.lprg")));
    EXPECT_THAT(failureOf([&] { writeFileAtomically(path("loop-a.lprg"), "A->B\r\n"); }),
        HasSubstr("Слишком много символических ссылок"));
}

// ---- reading ------------------------------------------------------------------------------

TEST_F(FileIOTest, ReadRefusesFilesBeyondTheBoundWithoutReadingThem)
{
    const QString huge = path("big.ltsk");
    QFile sparse(huge);
    // Resizing an empty file to 2 GiB (2 << 30 bytes) makes it large without writing its bytes, so
    // the refusal must come from the size alone.
    ASSERT_TRUE(sparse.open(QIODevice::WriteOnly) && sparse.resize(qint64(2) << 30));
    sparse.close();
    EXPECT_THAT(failureOf([&] { read(huge); }),
        StartsWith("Не удалось прочитать файл «" + huge.toStdString() + "»: в нём больше 64 МиБ"));

    const QString exact = write("ten.lprg", "0123456789");
    // The bound is inclusive: exactly 10 bytes pass with maxBytes 10, and 9 is refused.
    EXPECT_EQ(readWholeFile(exact, {.maxBytes = 10}), "0123456789");
    EXPECT_THAT(failureOf([&] { readWholeFile(exact, {.maxBytes = 9}); }), HasSubstr("больше 9 байт"));
}

TEST_F(FileIOTest, ReadStopsEndlessDevicesAtTheBound)
{
    // Neither device ever reaches its end, so only the bound of 1 << 20 bytes, 1 MiB, stops the
    // read.
    for (const char* device : {"/dev/zero", "/dev/urandom"})
        EXPECT_THAT(failureOf([&] { readWholeFile(QString::fromLatin1(device), {.maxBytes = 1 << 20}); }),
            HasSubstr("больше 1 МиБ"))
            << device;
}

TEST_F(FileIOTest, ReadTakesWhatAPipeGivesAndStopsAnEndlessOne)
{
    {
        // Задача is 12 bytes in UTF-8, plus two newlines and the 8, so the writer must get all 15
        // written.
        Pipe pipe(path("short.ltsk"), [](int fd) { EXPECT_EQ(::write(fd, "Задача\n8\n", 15), 15); });
        EXPECT_EQ(read(path("short.ltsk")), "Задача\n8\n");
    }
    NoSigpipe noSigpipe;  // declared first: the writer is joined before SIGPIPE is restored
    Pipe pipe(path("endless.ltsk"), Pipe::endless);
    EXPECT_THAT(failureOf([&] { readWholeFile(path("endless.ltsk"), {.maxBytes = 1 << 20}); }),
        HasSubstr("больше 1 МиБ"));
}

TEST_F(FileIOTest, ReadOfAPipeWithoutAWriterGivesUpOrIsCancelled)
{
    // With no writer the pipe stays silent; quiet makes the read give up after 200 ms without
    // data.
    Pipe pipe(path("silent.ltsk"), nullptr);
    EXPECT_THAT(failureOf([&] { readWholeFile(path("silent.ltsk"), {.quiet = std::chrono::milliseconds(200)}); }),
        HasSubstr("ничего не приходит"));

    // Set before the call, so the read is cancelled without waiting for data.
    std::atomic_bool cancelled{true};
    EXPECT_THROW(readWholeFile(path("silent.ltsk"), {.cancelled = &cancelled}), ReadCancelled);
}

TEST_F(FileIOTest, ReadSaysWhyAFileCannotBeRead)
{
    EXPECT_THAT(failureOf([&] { read(path("missing.ltsk")); }),
        StartsWith("Не удалось прочитать файл «" + path("missing.ltsk").toStdString()
            + "»: Файл или каталог не существует ("));
    EXPECT_THAT(failureOf([&] { read(dir_.path()); }), HasSubstr("это папка, а не файл"));
}

// ---- names and reasons ----------------------------------------------------------------------

TEST(NativePathTest, EveryByteStringComesBackUnchanged)
{
    // Byte strings that are not valid UTF-8, or are borderline, must map to a path and back to the
    // same bytes.
    const QByteArray names[] = {
        "plain.ltsk", "задача.ltsk", "bad\xff.ltsk", "\xc3", "\xe2\x82", "\xc0\xaf" /* overlong */,
        "\xed\xa0\x80" /* an encoded surrogate */, "\xf4\x90\x80\x80" /* above U+10FFFF */,
        "\xf0\x9f\x98\x80\xff" /* a pair, then a stray byte */, "\xdc\x80\xff\xfe",
        "\xef\xbb\xbf" "a.lprg" /* a byte-order mark, a character of the name like any other */,
        "\xff\xef\xbb\xbf" "a.lprg",
    };
    for (const QByteArray& name : names) {
        EXPECT_EQ(nativePath(pathFromNative(name)), name) << name.toHex().toStdString();
        // Only names that survive a UTF-8 round trip are compared with ordinary decoding.
        if (QString::fromUtf8(name).toUtf8() == name) {
            EXPECT_EQ(pathFromNative(name), QString::fromUtf8(name)) << "valid UTF-8 is decoded as usual";
        }
    }
    // Each undecodable byte becomes one character of its own, so a plus the stray byte gives two.
    EXPECT_EQ(pathFromNative("a\xff").size(), 2);
    EXPECT_EQ(pathFromNative("\xef\xbb\xbf" "a"), QString(QChar(0xFEFF)) + "a");
    EXPECT_EQ(absolutePath(pathFromNative("x/../bad\xff.ltsk")), QDir::currentPath() + "/" + pathFromNative("bad\xff.ltsk"));
}

TEST_F(FileIOTest, FilesWithNamesThatAreNotUtf8AreFoundAndSaved)
{
    const QByteArray folder = QFile::encodeName(dir_.path());
    const QString name = pathFromNative(folder + "/bad\xff.lprg");
    writeFileAtomically(name, OldAlgorithm);
    struct stat info {};
    EXPECT_EQ(::stat((folder + "/bad\xff.lprg").constData(), &info), 0);
    // The save must use the exact bytes, not a name rebuilt from a lossy decoding.
    EXPECT_NE(::stat((folder + "/bad\xef\xbf\xbd.lprg").constData(), &info), 0) << "not under Qt's lossy name";
    EXPECT_EQ(read(name), OldAlgorithm);
    ::unlink((folder + "/bad\xff.lprg").constData());  // Qt cannot see it to clean up
}

TEST(SystemErrorTest, SaysTheReasonInRussianWithTheSystemTextAfterIt)
{
    for (const int errnum : {ENOENT, ENOSPC, EFBIG, EROFS, EACCES}) {
        const QString text = systemErrorText(errnum);
        // Each text must begin in Russian and end with the system's own strerror text in
        // parentheses.
        EXPECT_TRUE(text.front().script() == QChar::Script_Cyrillic) << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(errnum)))))
            << text.toStdString();
    }
    EXPECT_THAT(systemErrorText(4242).toStdString(), StartsWith("Ошибка системы № 4242 ("));
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleMock(&argc, argv);
    // Qt's own reasons are translated through the application, as in the programs.
    QCoreApplication app(argc, argv);
    installQtTranslations();
    return RUN_ALL_TESTS();
}
