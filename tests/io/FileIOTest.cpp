#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <thread>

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

    QString write(const QString& name, const std::string& bytes) const
    {
        const QString file = path(name);
        writeFileAtomically(file, bytes);
        return file;
    }

    static std::string read(const QString& file) { return readWholeFile(file); }

    static struct stat status(const QString& file)
    {
        struct stat info {};
        EXPECT_EQ(::stat(nativePath(file).constData(), &info), 0) << file.toStdString();
        return info;
    }

    static std::string failureOf(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const FileError& error) {
            return error.what();
        }
        return "<no failure>";
    }

    QStringList entries() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }

    QTemporaryDir dir_;
};

// ---- saving -------------------------------------------------------------------------------

const std::string OldAlgorithm = "Вылей A\r\n";

// 6.5 KB: more than one block, so a disk with a block free takes part of it.
std::string bigAlgorithm()
{
    std::string bytes;
    while (bytes.size() < 6500)
        bytes += "Наполни A\r\nA->B\r\n";
    return bytes;
}

TEST_F(FileIOTest, SaveReplacesTheFileAndKeepsItsPermissions)
{
    const QString file = write("a.lprg", OldAlgorithm);
    ASSERT_EQ(::chmod(nativePath(file).constData(), 0640), 0);
    const std::string bytes = bigAlgorithm();
    writeFileAtomically(file, bytes);
    EXPECT_EQ(read(file), bytes);
    EXPECT_EQ(status(file).st_mode & 07777, 0640u);
    EXPECT_EQ(entries(), QStringList{"a.lprg"}) << "no temporary file is left";

    if (::geteuid() == 0)
        return;  // root writes whatever the permissions say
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
        EXPECT_EQ(disk.entries(), (QStringList{"filler", "old.lprg"})) << spare;
    }
}

TEST_F(FileIOTest, SaveCutShortByASizeLimitKeepsTheOldFile)
{
    const QString file = write("old.lprg", OldAlgorithm);
    std::string failure;
    {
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
    writeFileAtomically(file, OldAlgorithm);
    writeFileAtomically(hardLink, content);
    EXPECT_EQ(read(file), joined(content));
    EXPECT_EQ(entries(), (QStringList{"a.lprg", "hard.lprg"}));
}

// Several blocks are on the disk already when the content or the disk gives up.
TEST_F(FileIOTest, StreamedSaveThatFailsPartWayKeepsTheOldFile)
{
    const QString file = write("old.lprg", OldAlgorithm);
    EXPECT_EQ(failureOf([&] { writeFileAtomically(file, streamedLines(300'000, 250'000)); }), "не хватило памяти");
    EXPECT_EQ(read(file), OldAlgorithm);
    EXPECT_EQ(entries(), QStringList{"old.lprg"});

    std::string failure;
    {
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
    const ino_t inode = status(file).st_ino;

    writeFileAtomically(hardLink, "A->B\r\n");
    EXPECT_EQ(read(file), "A->B\r\n");
    EXPECT_EQ(status(file).st_ino, inode);

    writeFileAtomically(softLink, "B->A\r\n");
    EXPECT_EQ(read(file), "B->A\r\n");
    struct stat link {};
    ASSERT_EQ(::lstat(nativePath(softLink).constData(), &link), 0);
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
        LockedFolder lock(path("locked"));
        if (!lock.locked())
            GTEST_SKIP() << "cannot make a folder read-only here";
        writeFileAtomically(file, "A->C\r\n");
        refusal = failureOf([&] { writeFileAtomically(fresh, "A->C\r\n"); });
    }
    EXPECT_EQ(read(file), "A->C\r\n");
    EXPECT_THAT(refusal, StartsWith("Не удалось сохранить файл «" + fresh.toStdString() + "»: "));
    EXPECT_FALSE(QFile::exists(fresh));
}

TEST_F(FileIOTest, SaveOntoDevicesAndPipesWritesInPlaceAndReportsFailures)
{
    writeFileAtomically(QStringLiteral("/dev/null"), OldAlgorithm);
    EXPECT_THAT(failureOf([] { writeFileAtomically(QStringLiteral("/dev/full"), OldAlgorithm); }),
        HasSubstr("Нет свободного места"));
    // A pipe nobody reads is refused at once rather than waited on.
    const QString fifo = path("pipe.lprg");
    ASSERT_EQ(::mkfifo(nativePath(fifo).constData(), 0600), 0);
    EXPECT_THAT(failureOf([&] { writeFileAtomically(fifo, OldAlgorithm); }), HasSubstr("из канала никто не читает"));
    EXPECT_THAT(failureOf([&] { writeFileAtomically(dir_.path(), OldAlgorithm); }), HasSubstr("это папка"));
}

// ---- reading ------------------------------------------------------------------------------

TEST_F(FileIOTest, ReadRefusesFilesBeyondTheBoundWithoutReadingThem)
{
    const QString huge = path("big.ltsk");
    QFile sparse(huge);
    ASSERT_TRUE(sparse.open(QIODevice::WriteOnly) && sparse.resize(qint64(2) << 30));
    sparse.close();
    EXPECT_THAT(failureOf([&] { read(huge); }),
        StartsWith("Не удалось прочитать файл «" + huge.toStdString() + "»: в нём больше 64 МиБ"));

    const QString exact = write("ten.lprg", "0123456789");
    EXPECT_EQ(readWholeFile(exact, {.maxBytes = 10}), "0123456789");
    EXPECT_THAT(failureOf([&] { readWholeFile(exact, {.maxBytes = 9}); }), HasSubstr("больше 9 байт"));
}

TEST_F(FileIOTest, ReadStopsEndlessDevicesAtTheBound)
{
    for (const char* device : {"/dev/zero", "/dev/urandom"})
        EXPECT_THAT(failureOf([&] { readWholeFile(QString::fromLatin1(device), {.maxBytes = 1 << 20}); }),
            HasSubstr("больше 1 МиБ"))
            << device;
}

TEST_F(FileIOTest, ReadTakesWhatAPipeGivesAndStopsAnEndlessOne)
{
    {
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
    Pipe pipe(path("silent.ltsk"), nullptr);
    EXPECT_THAT(failureOf([&] { readWholeFile(path("silent.ltsk"), {.quiet = std::chrono::milliseconds(200)}); }),
        HasSubstr("ничего не приходит"));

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
    const QByteArray names[] = {
        "plain.ltsk", "задача.ltsk", "bad\xff.ltsk", "\xc3", "\xe2\x82", "\xc0\xaf" /* overlong */,
        "\xed\xa0\x80" /* an encoded surrogate */, "\xf4\x90\x80\x80" /* above U+10FFFF */,
        "\xf0\x9f\x98\x80\xff" /* a pair, then a stray byte */, "\xdc\x80\xff\xfe",
    };
    for (const QByteArray& name : names) {
        EXPECT_EQ(nativePath(pathFromNative(name)), name) << name.toHex().toStdString();
        if (QString::fromUtf8(name).toUtf8() == name) {
            EXPECT_EQ(pathFromNative(name), QString::fromUtf8(name)) << "valid UTF-8 is decoded as usual";
        }
    }
    EXPECT_EQ(pathFromNative("a\xff").size(), 2);
    EXPECT_EQ(absolutePath(pathFromNative("x/../bad\xff.ltsk")), QDir::currentPath() + "/" + pathFromNative("bad\xff.ltsk"));
}

TEST_F(FileIOTest, FilesWithNamesThatAreNotUtf8AreFoundAndSaved)
{
    const QByteArray folder = QFile::encodeName(dir_.path());
    const QString name = pathFromNative(folder + "/bad\xff.lprg");
    writeFileAtomically(name, OldAlgorithm);
    struct stat info {};
    EXPECT_EQ(::stat((folder + "/bad\xff.lprg").constData(), &info), 0);
    EXPECT_NE(::stat((folder + "/bad\xef\xbf\xbd.lprg").constData(), &info), 0) << "not under Qt's lossy name";
    EXPECT_EQ(read(name), OldAlgorithm);
    ::unlink((folder + "/bad\xff.lprg").constData());  // Qt cannot see it to clean up
}

TEST(SystemErrorTest, SaysTheReasonInRussianWithTheSystemTextAfterIt)
{
    for (const int errnum : {ENOENT, ENOSPC, EFBIG, EROFS, EACCES}) {
        const QString text = systemErrorText(errnum);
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
