/*
 * Checks that loading tasks and algorithms and saving algorithms through the window cope with
 * awkward text, names and targets, and that a failed or cancelled operation changes nothing. The
 * fake dialogs answer each file request with a queued path, or cancel when none is queued, and
 * record the request. Snapshot gathers each vessel's water and capacity, the command list, the top
 * label and the title, so one comparison covers them. FileSizeLimit, SmallDisk, LockedFolder and
 * Pipe set up hostile targets, and slow reads and saves show a wait dialog with a button to give
 * up.
 */
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "../FileFaults.h"
#include "FileIO.h"
#include "NativePath.h"
#include "WindowFixture.h"
#include "WindowRead.h"

namespace {

class Files : public WindowFixture {
protected:
    void press(const char* name) { trigger(name); }
    void loadTask(const QString& file) { triggerWithFile("LoadTaskAction", file); }
    void loadAlgorithm(const QString& file) { triggerWithFile("LoadProgramAction", file); }
    void save(const QString& file) { triggerWithFile("SaveProgramAction", file); }

    QString topText() const { return form.findChild<QLabel*>(QStringLiteral("TopPanel"))->text(); }
    // Water, then capacity, for A, B and C in turn: {0, 9, 0, 4, 0, 0} is an empty A of 9, an
    // empty B of 4 and a C of capacity 0.
    std::array<int, 6> vessels() const
    {
        const auto& b = form.session().buckets();
        return {b[0].Water, b[0].MaxWater, b[1].Water, b[1].MaxWater, b[2].Water, b[2].MaxWater};
    }

    // Everything a failed load or save must leave alone.
    struct Snapshot {
        std::array<int, 6> vessels;
        Lines lines;
        QString top;
        QString title;
        // The defaulted comparison covers all four members, so a change to any of them fails the
        // check.
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() const { return {vessels(), lines(), topText(), form.windowTitle()}; }

};

// The task file mixes CRLF, LF and a lone CR, and its blank line adds no vessel, so the capacities
// come out 9 and 4 and C gets 0. Reloading after a three-vessel task and a filled C takes C's
// water and capacity, so filling it again is refused.
TEST_F(Files, TaskLoadSetsTextCapacitiesCaptionAndEmptiesTheVessels)
{
    press("AtoCAction");  // C holds water before the load
    const QString file = files.write("t1.ltsk", "Отмерьте 4 литра\r\n9\n\n4\r");
    loadTask(file);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(topText(), QStringLiteral("Отмерьте 4 литра"));
    EXPECT_EQ(vessels(), (std::array{0, 9, 0, 4, 0, 0}));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Литрион - ") + file);
    EXPECT_EQ(lines(), Lines{"A->C"}) << "a task load keeps the list";
    loadTask(files.write("t2.ltsk", "Три сосуда\n8\n5\n3\n"));
    press("FillCAction");
    loadTask(file);
    EXPECT_EQ(vessels(), (std::array{0, 9, 0, 4, 0, 0})) << "a filled C is emptied too";
    press("FillCAction");
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Не могу")});
}

TEST_F(Files, Windows1251TaskTextIsShownDecoded)
{
    // "Отмерьте 4 л" as an older Windows editor saves it.
    loadTask(files.write("cp1251.ltsk", "\xCE\xF2\xEC\xE5\xF0\xFC\xF2\xE5 4 \xEB\r\n8\r\n5\r\n"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(topText(), QStringLiteral("Отмерьте 4 л"));
    EXPECT_EQ(vessels(), (std::array{0, 8, 0, 5, 0, 0}));
}

// Qt treats [*] in a widget title as the place of the modified mark and [*][*] as a literal [*],
// so the native window's title is compared to show each path unchanged.
TEST_F(Files, CaptionShowsThePathExactly)
{
    for (const char* name : {"a[*]b.ltsk", "[*][*]c.ltsk", "[[*]*]d.ltsk"}) {
        const QString file = files.write(QString::fromUtf8(name), "Задача\n8\n");
        loadTask(file);
        EXPECT_EQ(form.windowHandle()->title(), QStringLiteral("Литрион - ") + file) << name;
    }
}

// Each bad file is reported with its path and a reason naming the line number and its text, and
// the snapshot taken just before must still hold.
TEST_F(Files, BadTaskFilesChangeNothing)
{
    struct Bad { const char* name; std::string bytes; QString reason; };
    const Bad cases[] = {
        {"bad.ltsk", "Задача\n8\n5 \n3\n", "строка 3 «5 »: после числа стоят лишние символы"},
        {"fourth.ltsk", "Задача\n8\n5\n3\n2\n", "строка 5: больше трёх вместимостей"},
        {"blanks.ltsk", "Задача\n   \n", "строка 2 «   »: в строке одни пробелы"},
        {"0A.ltsk", "Задача\n0A\n", "строка 2 «0A»: после числа стоят лишние символы"},
    };
    press("AtoBAction");
    for (const Bad& c : cases) {
        const Snapshot before = snapshot();
        dialogs.messages.clear();
        const QString file = files.write(QString::fromLatin1(c.name), c.bytes);
        loadTask(file);
        EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Ошибка в файле ") + file + "\n" + c.reason}) << c.name;
        EXPECT_EQ(snapshot(), before) << c.name;
    }
    // A good file after bad ones loads from scratch.
    loadTask(files.write("good.ltsk", "Хорошая\n$A\n"));
    // $A is accepted as a capacity of 10 for A, and nothing from the failed loads remains.
    EXPECT_EQ(vessels(), (std::array{0, 10, 0, 0, 0, 0}));
}

// Covers a path that does not exist, a folder, /proc/self/mem and a file without permissions, for
// both load actions.
TEST_F(Files, UnreadableTaskOrAlgorithmIsReportedAndChangesNothing)
{
    press("AtoBAction");
    const QString folder = files.path("folder.ltsk");
    QDir().mkpath(folder);
    const QString unreadable = files.write("secret.ltsk", "Задача\n8\n");
    // An empty permission set clears every read, write and execute bit, the owner's included.
    QFile::setPermissions(unreadable, {});
    QStringList paths{files.path("missing.ltsk"), folder, QStringLiteral("/proc/self/mem")};
    if (geteuid() != 0)  // root reads whatever the permissions say
        paths << unreadable;
    for (const char* action : {"LoadTaskAction", "LoadProgramAction"}) {
        for (const QString& path : paths) {
            const Snapshot before = snapshot();
            dialogs.messages.clear();
            // Queued before the trigger, so the action's file dialog is answered with this path.
            dialogs.answers.push_back(path);
            trigger(action);
            ASSERT_EQ(dialogs.messages.size(), 1) << action << " " << path.toStdString();
            EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Не удалось прочитать файл «") + path + "»: "))
                << dialogs.messages[0].toStdString();
            EXPECT_EQ(snapshot(), before);
        }
    }
}

// Nothing is queued, so each of the three dialogs is cancelled, and the recorded requests show
// that each one was still asked.
TEST_F(Files, CancelledDialogsChangeNothing)
{
    press("AtoBAction");
    const Snapshot before = snapshot();
    for (const char* action : {"LoadTaskAction", "LoadProgramAction", "SaveProgramAction"})
        trigger(action);
    EXPECT_EQ(dialogs.requests.size(), 3u);
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(Files, SaveProposesTheTaskNameAndWritesCrLfLines)
{
    trigger("SaveProgramAction");  // cancelled: only the proposal is looked at
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].fileName, QString()) << "no task loaded yet";
    EXPECT_EQ(dialogs.requests[0].filter, QStringLiteral("Алгоритм|*.lprg"));
    EXPECT_TRUE(dialogs.requests[0].save);

    // With an empty list the file is written with no bytes at all, not even a line end.
    const QString empty = files.path("empty.lprg");
    save(empty);
    EXPECT_EQ(TempFiles::read(empty), "");

    loadTask(files.write("t1.ltsk", "Задача\n8\n5\n3\n"));
    press("FillAAction");
    press("AtoBAction");
    const QString saved = files.path("решение.lprg");
    save(saved);
    // The proposal is the loaded task's file name without its folder and extension.
    EXPECT_EQ(dialogs.requests.back().fileName, QStringLiteral("t1"));
    EXPECT_EQ(TempFiles::read(saved), "Наполни A\r\nA->B\r\n");
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // Only the last extension goes.
    const std::pair<const char*, const char*> proposals[] = {
        {"x.tar.ltsk", "x.tar"}, {"задача 1.ltsk", "задача 1"}, {"v1.2.3.ltsk", "v1.2.3"}};
    for (const auto& [task, proposal] : proposals) {
        loadTask(files.write(QString::fromUtf8(task), "Задача\n8\n"));
        trigger("SaveProgramAction");
        EXPECT_EQ(dialogs.requests.back().fileName, QString::fromUtf8(proposal)) << task;
    }
}

// A save the program's own dialogs (filter *.lprg) and a teacher's report cannot see is
// lost work: a name typed or proposed without an extension gets the algorithm's.
TEST_F(Files, SaveAddsTheExtensionToANameWithoutOne)
{
    // A name with no extension gets .lprg, one with any extension, even .txt or .tar, keeps it,
    // and a dot in a folder name does not count.
    loadTask(files.write("07-8-5-3-4.ltsk", "Задача\n8\n5\n3\n"));
    press("FillAAction");
    QDir().mkpath(files.path("folder.v2"));
    const std::pair<const char*, const char*> names[] = {
        {"07-8-5-3-4", "07-8-5-3-4.lprg"},
        {"ivanov", "ivanov.lprg"},
        {"folder.v2/ivanov", "folder.v2/ivanov.lprg"},
        {"ivanov.lprg", "ivanov.lprg"},
        {"ivanov.txt", "ivanov.txt"},
        {"x.tar", "x.tar"},
    };
    for (const auto& [typed, written] : names) {
        // Removed first, so the read below sees only what this save wrote.
        QFile::remove(files.path(QString::fromUtf8(written)));
        save(files.path(QString::fromUtf8(typed)));
        EXPECT_EQ(dialogs.requests.back().fileName, QStringLiteral("07-8-5-3-4")) << "the proposal stays as it is";
        EXPECT_EQ(TempFiles::read(files.path(QString::fromUtf8(written))), "Наполни A\r\n") << typed;
        // When the extension was added, nothing may be left under the name as typed.
        if (std::string_view(typed) != written) {
            EXPECT_FALSE(QFileInfo::exists(files.path(QString::fromUtf8(typed)))) << typed;
        }
    }
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('\n')).toStdString();
}

// Never the process's current folder, which after a start from a menu is the program's own.
TEST_F(Files, DialogsWithoutAFolderOfTheirOwnOpenWhereTheUserLastWent)
{
    const QString before = QDir::currentPath();
    // With the temporary folder current, a dialog that opened on the current folder would fail the
    // check. Documents, or home when it is missing, is expected.
    QDir::setCurrent(files.path(QString()));
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty() || !QFileInfo(documents).isDir())
        documents = QDir::homePath();
    trigger("SaveProgramAction");
    trigger("LoadProgramAction");
    ASSERT_EQ(dialogs.requests.size(), 2u);
    for (const FileDialogRequest& request : dialogs.requests)
        EXPECT_EQ(request.folder, documents) << request.name.toStdString();

    QDir().mkpath(files.path("class"));
    const QString task = files.write("t1.ltsk", "Задача\n8\n5\n3\n");
    loadTask(task);
    // This is the task load's own request, made before any folder was used, so it still points to
    // Documents.
    EXPECT_EQ(dialogs.requests.back().folder, documents);
    press("FillAAction");
    save(files.path("class/ivanov"));
    trigger("LoadProgramAction");
    EXPECT_EQ(dialogs.requests.back().folder, files.path("class")) << "the folder last used";
    trigger("SaveProgramAction");
    EXPECT_EQ(dialogs.requests.back().fileName, QStringLiteral("t1"));
    EXPECT_EQ(dialogs.requests.back().folder, files.path("class"));
    trigger("LoadTaskAction");
    EXPECT_EQ(dialogs.requests.back().folder, QFileInfo(task).absolutePath()) << "the folder of its own file";
    QDir::setCurrent(before);
}

// Expected: the byte-order mark is dropped, a lone CR ends a line as LF does, the last line counts
// without a line end, stray bytes in a UTF-8 line become U+FFFD, and the Windows-1251 line is
// decoded as such.
TEST_F(Files, AlgorithmLoadReplacesTheListOnlyAndRoundTrips)
{
    press("AtoBAction");
    const auto before = vessels();
    // As Notepad leaves it: a byte-order mark, a line with stray bytes, a line in Windows-1251 ("Вылей B").
    const std::string bytes = "\xEF\xBB\xBF" "A->C\n\nчто-то \xff\xfe\r\xC2\xFB\xEB\xE5\xE9 B\rB->A";
    loadAlgorithm(files.write("a.lprg", bytes));
    EXPECT_EQ(lines(), (Lines{"A->C", "", "что-то \uFFFD\uFFFD", "Вылей B", "B->A"}));
    EXPECT_EQ(form.session().commands().selected(), -1);
    EXPECT_FALSE(form.findChild<QListView*>(QStringLiteral("CommandsBox"))->selectionModel()->hasSelection());
    EXPECT_EQ(vessels(), before);
    // An algorithm load leaves the title bare, unlike a task load.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Литрион"));

    const QString out = files.path("out.lprg");
    save(out);
    // Every line is written back with CRLF, and the replacement characters are written as UTF-8.
    EXPECT_EQ(TempFiles::read(out), "A->C\r\n\r\nчто-то \uFFFD\uFFFD\r\nВылей B\r\nB->A\r\n");
    press("BtoAAction");
    // A new move is appended after the loaded lines, making six.
    EXPECT_EQ(lines().back(), "B->A");
    EXPECT_EQ(lines().size(), 6u);
}

TEST_F(Files, FailedSaveKeepsTheOldFileAndSaysWhy)
{
    press("AtoBAction");
    const Snapshot before = snapshot();
    // /dev/full fails every write, /proc/self takes no new file, and the temporary folder itself
    // is a directory.
    for (const QString& target : {QStringLiteral("/dev/full"), QStringLiteral("/proc/self/x.lprg"), files.path("")}) {
        dialogs.messages.clear();
        save(target);
        ASSERT_EQ(dialogs.messages.size(), 1) << target.toStdString();
        EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Не удалось сохранить файл «")));
        EXPECT_EQ(snapshot(), before);
    }

    // A save cut short part-way, as on a full disk.
    const QString old = files.write("old.lprg", "Вылей A\r\n");
    // With the first move that makes 301 lines of six bytes, 1806 bytes, past the 1024-byte limit,
    // so the write stops part-way.
    for (int i = 0; i < 300; ++i)
        press("AtoBAction");
    dialogs.messages.clear();
    {
        // The limit lasts only for this block and ends before the checks read the file.
        FileSizeLimit limit(1024);
        save(old);
    }
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("Файл слишком велик"))) << dialogs.messages[0].toStdString();
    EXPECT_EQ(TempFiles::read(old), "Вылей A\r\n");
}

TEST_F(Files, SaveOnAFullDiskKeepsTheOldFile)
{
    SmallDisk disk(64);
    if (!disk.mounted())
        GTEST_SKIP() << "this machine does not allow mounting a small file system";
    const QString old = disk.path("old.lprg");
    press("AtoBAction");
    save(old);
    // The first save wrote A->B. Filling the disk leaves no room for the two-line list, and the
    // message must carry the system's own text for ENOSPC.
    disk.fill();
    press("BtoAAction");
    save(old);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0], QStringLiteral("Не удалось сохранить файл «%1»: Нет свободного места на устройстве (%2)")
                                       .arg(old, QString::fromLocal8Bit(std::strerror(ENOSPC))));
    EXPECT_EQ(TempFiles::read(old), "A->B\r\n");
}

// A read-only folder lets no entry be created or renamed in it, so the save can succeed only by
// writing into the existing file, which stays writable.
TEST_F(Files, SaveIntoALockedFolderReplacesTheWritableFile)
{
    press("AtoBAction");
    const QString folder = files.path("locked");
    QDir().mkpath(folder);
    const QString old = files.write("locked/old.lprg", "Вылей A\r\n");
    {
        LockedFolder lock(folder);
        if (!lock.locked())
            GTEST_SKIP() << "cannot make a folder read-only here";
        save(old);
    }
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.value(0).toStdString();
    EXPECT_EQ(TempFiles::read(old), "A->B\r\n");
}

// A 2 GiB file, a link to /dev/zero and a pipe whose writer never stops are each refused with the
// 64 MiB message and change nothing.
TEST_F(Files, HugeAndEndlessFilesAreRefusedAndChangeNothing)
{
    press("AtoBAction");
    QFile huge(files.path("big.ltsk"));
    // qint64(2) << 30 is 2147483648 bytes, and resize extends the file without writing its
    // contents.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(2) << 30));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), files.path("zero.lprg")));
    // Held for the whole test, while the endless pipe's writer may still be writing after the load
    // gives up.
    const NoSigpipe noSigpipe;
    const Pipe endless(files.path("yes.ltsk"), Pipe::endless);
    const std::pair<const char*, QString> loads[] = {{"LoadTaskAction", files.path("big.ltsk")},
        {"LoadProgramAction", files.path("zero.lprg")}, {"LoadTaskAction", files.path("yes.ltsk")}};
    for (const auto& [action, path] : loads) {
        const Snapshot before = snapshot();
        dialogs.messages.clear();
        triggerWithFile(action, path);
        ASSERT_EQ(dialogs.messages.size(), 1) << path.toStdString();
        EXPECT_EQ(dialogs.messages[0], QStringLiteral("Не удалось прочитать файл «%1»: в нём больше 64 МиБ, а задания и "
                                                      "алгоритмы такими не бывают").arg(path));
        EXPECT_EQ(snapshot(), before);
    }
}

// A regular file may keep its reader waiting as a pipe does (one under /proc, one on a share
// that went away): even a small one is read beside the window, never on its thread, and the
// window goes on painting meanwhile.
TEST_F(Files, EveryFileIsReadBesideTheWindow)
{
    // readForWindow hands the bytes to its callback. The callback records its thread and sleeps,
    // and the checks are that it runs off the window's thread while the window's event loop keeps
    // going.
    const QString task = files.write("t.ltsk", "Задача\n8\n5\n");
    const QThread* readOn = nullptr;
    bool windowWentOn = false;
    // A zero-interval timer fires whenever the event loop runs, so windowWentOn is set only if
    // events were handled during the read.
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] { windowWentOn = true; });
    beat.start(0);
    EXPECT_TRUE(readForWindow(task, &form, [&](const std::string& bytes) {
        readOn = QThread::currentThread();
        EXPECT_EQ(bytes, "Задача\n8\n5\n");
        // Held a moment, as a slow file holds its reader.
        QThread::msleep(50);
    }));
    EXPECT_NE(readOn, nullptr);
    EXPECT_NE(readOn, form.thread());
    EXPECT_TRUE(windowWentOn);

    // An ordinary task load goes the same way and ends with the vessels set.
    loadTask(task);
    EXPECT_EQ(vessels(), (std::array{0, 8, 0, 5, 0, 0}));
}

TEST_F(Files, APipeIsReadWhileTheWindowGoesOn)
{
    // The pipe's writer sends one small task, which must load just as a file does.
    const Pipe task(files.path("task.ltsk"), [](int fd) {
        const std::string bytes = "Из канала\n9\n4\n";
        EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    });
    loadTask(files.path("task.ltsk"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(vessels(), (std::array{0, 9, 0, 4, 0, 0}));

    // Nobody writes: the window keeps handling events, and the user gives up in the dialog.
    press("AtoBAction");
    const Snapshot before = snapshot();
    // With no writer the read gets nothing. The single-shot timer at 300 ms plays the user: it
    // finds the wait dialog, checks that its label names the pipe and clicks its button.
    const Pipe silent(files.path("silent.ltsk"), nullptr);
    bool windowWentOn = false;
    QTimer::singleShot(300, &form, [&] {
        windowWentOn = true;
        auto* wait = form.findChild<QProgressDialog*>(QStringLiteral("WaitForFileDialog"));
        // ASSERT_NE leaves only the lambda, so a missing dialog fails the test without reaching
        // the click.
        ASSERT_NE(wait, nullptr);
        EXPECT_TRUE(wait->isVisible());
        EXPECT_TRUE(wait->labelText().contains(files.path("silent.ltsk")));
        QTest::mouseClick(wait->findChild<QPushButton*>(), Qt::LeftButton);
    });
    // The timer fires while this load waits, so the checks below see the outcome of a load the
    // user gave up.
    loadTask(files.path("silent.ltsk"));
    EXPECT_TRUE(windowWentOn);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << "giving up needs no message";
    EXPECT_EQ(snapshot(), before);
}

// A save never holds the window: a pipe is refused at once, whoever is at the other end,
// and a device that stops taking bytes leaves the window painting and the user a way out.
TEST_F(Files, SaveRefusesAPipeAndALongSaveCanBeCancelled)
{
    press("AtoBAction");
    const Pipe unread(files.path("pipe.lprg"), nullptr);
    // Opening a FIFO read-only with O_NONBLOCK succeeds without a writer, so the pipe has a reader
    // during the save, and the refusal must come from the file's type alone.
    const int reader = ::open(QFile::encodeName(files.path("pipe.lprg")).constData(), O_RDONLY | O_NONBLOCK);
    save(files.path("pipe.lprg"));
    ::close(reader);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0], QStringLiteral("Не удалось сохранить файл «%1»: это именованный канал, а не файл: "
                                                  "сохранение ждало бы, пока его прочтут; выберите обычный файл")
                                       .arg(files.path("pipe.lprg")));

    // A terminal whose other side nobody reads takes a few kilobytes, then nothing more.
    int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    // The path of the terminal's slave side, which the save takes as an ordinary file name.
    const QString terminal = QString::fromLocal8Bit(::ptsname(master));
    std::string manyLines;
    // 20 000 lines of six bytes make 120 000 bytes, far more than an unread terminal takes.
    for (int i = 0; i < 20'000; ++i)
        manyLines += "A->B\r\n";
    loadAlgorithm(files.write("long.lprg", manyLines));
    dialogs.messages.clear();
    bool windowWentOn = false;
    // At 600 ms the wait dialog must be up with the saving label, and clicking its button gives up
    // the save.
    QTimer::singleShot(600, &form, [&] {
        windowWentOn = true;
        auto* wait = form.findChild<QProgressDialog*>(QStringLiteral("WaitForFileDialog"));
        if (wait == nullptr || !wait->isVisible()) {
            ADD_FAILURE() << "no dialog to give up in";
            ::close(master);  // the save then fails and ends
            master = -1;
            return;
        }
        EXPECT_EQ(wait->labelText(), QStringLiteral("Сохраняю «%1»…").arg(terminal));
        QTest::mouseClick(wait->findChild<QPushButton*>(), Qt::LeftButton);
    });
    save(terminal);
    EXPECT_TRUE(windowWentOn);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << "giving up needs no message";
    // Closed here unless the timer already closed it and set it to -1.
    if (master >= 0)
        ::close(master);
}

TEST_F(Files, NamesThatAreNotUtf8AreOpenedAndSavedUnchanged)
{
    // The folder in its native bytes, so that raw file names can be built by appending bytes.
    const QByteArray folder = QFile::encodeName(files.path(""));
    const QString task = files.write("t.ltsk", "Задача\n8\n5\n");
    ASSERT_EQ(::rename(QFile::encodeName(task).constData(), (folder + "bad\xff.ltsk").constData()), 0);
    // pathFromNative gives a QString that maps back to the exact bytes, so OpenFile reaches a file
    // whose name holds the byte 0xFF, which is not valid UTF-8.
    form.OpenFile(pathFromNative(folder + "bad\xff.ltsk"));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.value(0).toStdString();
    EXPECT_EQ(vessels(), (std::array{0, 8, 0, 5, 0, 0}));

    press("FillAAction");
    save(pathFromNative(folder + "out\xff.lprg"));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.value(0).toStdString();
    // Read through a UTF-8 name, in which 0xFF became U+FFFD, nothing is found, so the save did
    // not write under the replaced name.
    EXPECT_EQ(TempFiles::read(QString::fromUtf8(folder + "out\xef\xbf\xbd.lprg")), "<unreadable>");
    // Read through the native name, the file holds the saved list.
    EXPECT_EQ(readWholeFile(pathFromNative(folder + "out\xff.lprg")), "Наполни A\r\n");
    for (const char* name : {"bad\xff.ltsk", "out\xff.lprg"})
        ::unlink((folder + name).constData());  // Qt cannot see them to clean up
}

} // namespace
