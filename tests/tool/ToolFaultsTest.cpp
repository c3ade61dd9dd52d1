// litrion-tool when the disk, the output stream, the memory or the inputs misbehave.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "../FileFaults.h"
#include "Tool.h"
#include "FileIO.h"
#include "NativePath.h"
#include "ParserTexts.h"
#include "SystemError.h"
#include "RunTool.h"

namespace litrion::tool {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

const QByteArray ClassicTask = "Отмерьте 4 литра\n8\n5\n3\n";
const QByteArray OldAlgorithm = "Вылей A\r\n";

using Outcome = ProgramRun;

class ToolFaults : public ToolFolder {
protected:
    static std::string read(const QString& name)
    {
        QFile in(name);
        return in.open(QIODevice::ReadOnly) ? in.readAll().toStdString() : "<unreadable>";
    }

    static Outcome run(const QStringList& arguments)
    {
        const ToolRun run = runTool(arguments);
        return {run.code, run.out.toStdString(), run.err.toStdString()};
    }

    QStringList leftovers() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }
};

// ---- a save that fails keeps the old algorithm ----------------------------------------------

TEST_F(ToolFaults, SolveOutputCutShortKeepsTheOldFileAndFails)
{
    const QString task = file("t.ltsk", ClassicTask);
    const QString old = file("old.lprg", OldAlgorithm);
    // The limit lets 16 bytes of the solution through.
    const Outcome outcome = runProgram({"solve", task, "--target", "4", "--output", old}, [] {
        rlimit limit{16, 16};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    EXPECT_EQ(outcome.code, Failed);
    EXPECT_THAT(outcome.err, HasSubstr("Не удалось сохранить файл «" + old.toStdString() + "»: Файл слишком велик"));
    EXPECT_THAT(outcome.out, IsEmpty()) << "no solution is printed as if it had been saved";
    EXPECT_EQ(read(old), OldAlgorithm.toStdString());
    EXPECT_EQ(leftovers(), (QStringList{"old.lprg", "t.ltsk"}));
}

TEST_F(ToolFaults, SolveOutputOnAFullDiskKeepsTheOldFileAndFails)
{
    SmallDisk disk(64);
    if (!disk.mounted())
        GTEST_SKIP() << "this machine does not allow mounting a small file system";
    const QString task = file("t.ltsk", ClassicTask);
    const QString old = disk.path("old.lprg");
    writeFileAtomically(old, OldAlgorithm.toStdString());
    disk.fill();
    const Outcome outcome = run({"solve", task, "--target", "4", "--output", old, "--json"});
    EXPECT_EQ(outcome.code, Failed);
    const QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(outcome.out)).object();
    EXPECT_EQ(object.value("ok"), QJsonValue(false));
    EXPECT_THAT(object.value("error").toString().toStdString(), HasSubstr("Нет свободного места на устройстве"));
    EXPECT_EQ(read(old), OldAlgorithm.toStdString());
    EXPECT_EQ(disk.entries(), (QStringList{"filler", "old.lprg"}));
}

// ---- a save cut off by a signal ------------------------------------------------------------------

// 5 999 996 moves, 66 MB: a save long enough to be caught half-way, within the readers' bound.
const QByteArray LongTask = "Долгое\n3000000\n2999999\n";
const QStringList LongSolve = {"--target", "1500000"};

// Where the save is when the signal comes.
enum class Phase {
    Replace,  // writing the temporary file that replaces the output
    Backup,   // copying the old content of a file with a second name, which is written in place
    InPlace,  // writing over it, the copy whole beside it
};

struct Interruption {
    const char* name;
    int signal;
    Phase phase;
};

void PrintTo(const Interruption& interruption, std::ostream* os)
{
    *os << interruption.name;
}

// 60 MB of old content: copied aside long enough to be caught at it.
QByteArray bigOldAlgorithm()
{
    return OldAlgorithm.repeated(60'000'000 / OldAlgorithm.size());
}

class InterruptedSave : public ToolFaults, public ::testing::WithParamInterface<Interruption> {
protected:
    // Whether the save is in the phase asked for: the temporary file; the copy of the old
    // content with the file as it was; or the copy with the file already growing over it.
    bool saving(const QString& old, qint64 oldSize) const
    {
        switch (GetParam().phase) {
        case Phase::Replace:
            return !leftovers().filter(QStringLiteral(".litrion-")).isEmpty();
        case Phase::Backup:
            return QFile::exists(old + BackupSuffix) && QFileInfo(old + BackupSuffix).size() < oldSize
                && QFileInfo(old).size() == oldSize;
        case Phase::InPlace:
            break;
        }
        return QFile::exists(old + BackupSuffix) && QFileInfo(old).size() != oldSize;
    }
};

TEST_P(InterruptedSave, LeavesTheOldAlgorithmAndNoTemporaryFile)
{
    const Interruption& interruption = GetParam();
    const QString task = file("t.ltsk", LongTask);
    const QByteArray oldContent = interruption.phase == Phase::Backup ? bigOldAlgorithm() : OldAlgorithm;
    const QString old = file("old.lprg", oldContent);
    if (interruption.phase != Phase::Replace) {
        ASSERT_EQ(::link(QFile::encodeName(old).constData(), QFile::encodeName(path("hard.lprg")).constData()), 0);
    }
    QStringList before = leftovers();

    QProcess tool;
    // As started from a terminal, whatever this test inherited.
    tool.setChildProcessModifier([] {
        for (const int signal : {SIGINT, SIGTERM, SIGHUP})
            ::signal(signal, SIG_DFL);
    });
    tool.start(QStringLiteral(LITRION_TOOL_PATH), QStringList{"solve", task, "--output", old} + LongSolve);
    ASSERT_TRUE(tool.waitForStarted());
    const pid_t pid = static_cast<pid_t>(tool.processId());
    bool caught = false;
    for (int wait = 0; wait < 120'000 && !caught && tool.state() == QProcess::Running; ++wait) {
        if (saving(old, oldContent.size())) {
            // Held still, so that the signal comes while the save is surely under way.
            ::kill(pid, SIGSTOP);
            caught = saving(old, oldContent.size());
            ::kill(pid, caught ? interruption.signal : SIGCONT);
            ::kill(pid, SIGCONT);
        } else {
            ::usleep(500);
        }
    }
    ASSERT_TRUE(tool.waitForFinished(60000));
    ASSERT_TRUE(caught) << "the save ended before it could be interrupted";
    EXPECT_EQ(tool.exitStatus(), QProcess::CrashExit);
    const std::string err = tool.readAllStandardError().toStdString();

    if (interruption.phase != Phase::InPlace) {
        // The output was not touched yet: nothing of the save stays.
        EXPECT_EQ(read(old), oldContent.toStdString());
        EXPECT_EQ(leftovers(), before);
        EXPECT_THAT(err, IsEmpty());
        return;
    }
    // Written in place, the file is cut short; its old content waits beside it.
    const QString backup = old + BackupSuffix;
    EXPECT_EQ(read(backup), OldAlgorithm.toStdString());
    before << QFileInfo(backup).fileName();
    before.sort();
    EXPECT_EQ(leftovers(), before);
    if (interruption.signal == SIGKILL) {
        EXPECT_THAT(err, IsEmpty());
    } else {
        EXPECT_EQ(err, "Сохранение прервано: прежнее содержимое «" + old.toStdString() + "» — в «" + backup.toStdString() + "»\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptedSave,
    ::testing::Values(Interruption{"ctrl_c", SIGINT, Phase::Replace}, Interruption{"sigterm", SIGTERM, Phase::Replace},
        Interruption{"sighup", SIGHUP, Phase::Replace}, Interruption{"ctrl_c_copying_aside", SIGINT, Phase::Backup},
        Interruption{"sigterm_copying_aside", SIGTERM, Phase::Backup},
        Interruption{"sighup_copying_aside", SIGHUP, Phase::Backup},
        Interruption{"kill_in_place", SIGKILL, Phase::InPlace}, Interruption{"sigterm_in_place", SIGTERM, Phase::InPlace},
        Interruption{"sighup_in_place", SIGHUP, Phase::InPlace}));

// ---- two saves of one file at once -------------------------------------------------------------

// Who saves second while the tool writes the file in place: the tool again, or the file
// routine the trainer saves with.
struct SecondSave {
    const char* name;
    std::function<std::string(const QString& task, const QString& output)> failure;  // empty when it saved
};

void PrintTo(const SecondSave& second, std::ostream* os)
{
    *os << second.name;
}

class ConcurrentSave : public ToolFaults, public ::testing::WithParamInterface<SecondSave> {};

// Stopped half-way, the first save holds the file; the second waits a short while and gives
// up with the reason; the first, let go, ends as if it had been alone. Never a mix of both.
TEST_P(ConcurrentSave, SecondSaveInPlaceGivesUpWhileTheFirstHoldsTheFile)
{
    const QString task = file("t.ltsk", LongTask);
    const QString classic = file("classic.ltsk", ClassicTask);
    const QString old = file("old.lprg", OldAlgorithm);
    ASSERT_EQ(::link(QFile::encodeName(old).constData(), QFile::encodeName(path("hard.lprg")).constData()), 0);
    const QStringList before = leftovers();

    QProcess first;
    first.setStandardOutputFile(QProcess::nullDevice());
    first.start(QStringLiteral(LITRION_TOOL_PATH), QStringList{"solve", task, "--output", old} + LongSolve);
    ASSERT_TRUE(first.waitForStarted());
    const pid_t pid = static_cast<pid_t>(first.processId());
    const auto writingInPlace = [&] { return QFile::exists(old + BackupSuffix) && QFileInfo(old).size() != OldAlgorithm.size(); };
    bool caught = false;
    for (int wait = 0; wait < 120'000 && !caught && first.state() == QProcess::Running; ++wait) {
        if (writingInPlace()) {
            ::kill(pid, SIGSTOP);
            caught = writingInPlace();
            if (!caught)
                ::kill(pid, SIGCONT);
        } else {
            ::usleep(500);
        }
    }
    ASSERT_TRUE(caught) << "the first save ended before it could be held";
    const std::string failure = GetParam().failure(classic, old);
    ::kill(pid, SIGCONT);
    ASSERT_TRUE(first.waitForFinished(60000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), Success) << first.readAllStandardError().toStdString();

    EXPECT_EQ(failure, "Не удалось сохранить файл «" + old.toStdString()
            + "»: его сейчас сохраняет другая программа или другое окно; подождите, пока сохранение там закончится, "
              "и сохраните ещё раз");
    const Outcome alone = runProgram(QStringList{"solve", task, "--output", path("alone.lprg")} + LongSolve, {},
        QProcess::nullDevice());
    ASSERT_EQ(alone.code, Success);
    const std::string expected = read(path("alone.lprg"));
    EXPECT_TRUE(read(old) == expected) << "the file holds a mix, " << read(old).size() << " bytes";
    EXPECT_TRUE(read(path("hard.lprg")) == expected);
    QFile::remove(path("alone.lprg"));
    EXPECT_EQ(leftovers(), before);
}

INSTANTIATE_TEST_SUITE_P(Savers, ConcurrentSave,
    ::testing::Values(SecondSave{"tool",
                          [](const QString& task, const QString& output) {
                              const Outcome outcome = runProgram({"solve", task, "--target", "4", "--output", output});
                              EXPECT_EQ(outcome.code, Failed);
                              std::string err = outcome.err;
                              return err.substr(0, err.find_last_not_of('\n') + 1);
                          }},
        SecondSave{"trainer_routine", [](const QString&, const QString& output) {
                       try {
                           writeFileAtomically(output, std::string("Наполни A\r\n"));
                       } catch (const FileError& error) {
                           return std::string(error.what());
                       }
                       return std::string();
                   }}));

// ---- what the tool saves, the readers open ---------------------------------------------------------

TEST_F(ToolFaults, SolveRefusesAnOutputTheReadersWouldNotOpen)
{
    const QString old = file("old.lprg", OldAlgorithm);
    const Outcome refused = run({"solve", file("big.ltsk", "Больше\n3100000\n3099999\n"), "--target", "1550000", "--output", old});
    EXPECT_EQ(refused.code, Failed);
    EXPECT_EQ(refused.err, "Не удалось сохранить файл «" + old.toStdString()
            + "»: решение в 6199996 ходов заняло бы больше 64 МиБ, а алгоритмов больше 64 МиБ тренажёр и litrion-tool не открывают\n");
    EXPECT_THAT(refused.out, IsEmpty());
    EXPECT_EQ(read(old), OldAlgorithm.toStdString());

    // Just within the bound it is written, and read back whole.
    const Outcome saved = run(QStringList{"solve", file("t.ltsk", LongTask), "--output", old} + LongSolve);
    EXPECT_EQ(saved.code, Success) << saved.err;
    EXPECT_EQ(readWholeFile(old).size(), 65'999'960u);
}

// ---- the output may not replace an input ------------------------------------------------------

TEST_F(ToolFaults, SolveRefusesToWriteOverItsTask)
{
    const QString task = file("t.ltsk", ClassicTask);
    ASSERT_EQ(::link(QFile::encodeName(task).constData(), QFile::encodeName(path("hard.ltsk")).constData()), 0);
    ASSERT_TRUE(QFile::link(task, path("soft.ltsk")));
    const QString sameFolder = dir_.path() + "/./t.ltsk";
    for (const QString& output : {task, sameFolder, path("hard.ltsk"), path("soft.ltsk")}) {
        const Outcome outcome = run({"solve", task, "--target", "4", "--output", output});
        EXPECT_EQ(outcome.code, Failed) << output.toStdString();
        EXPECT_THAT(outcome.err, StartsWith("Не удалось сохранить файл «" + output.toStdString() + "»: это файл самого задания"));
        EXPECT_THAT(outcome.out, IsEmpty());
        EXPECT_EQ(read(task), ClassicTask.toStdString());
    }
}

// ---- standard output that takes nothing ---------------------------------------------------------

struct LostOutput {
    const char* name;
    QString file;                   // standard output goes here, or
    std::function<void()> prepare;  // the child changes it so
    const char* reason;
};

void PrintTo(const LostOutput& lost, std::ostream* os)
{
    *os << lost.name;
}

class LostOutputTest : public ToolFaults, public ::testing::WithParamInterface<LostOutput> {};

TEST_P(LostOutputTest, EndsWithStatusOneAndSaysSoOnStandardError)
{
    const QString task = file("t.ltsk", ClassicTask);
    for (const QStringList& command : {QStringList{"check", task}, QStringList{"solve", task, "--target", "4", "--json"}}) {
        const Outcome outcome = runProgram(command, GetParam().prepare, GetParam().file);
        EXPECT_EQ(outcome.code, Failed) << command.first().toStdString();
        EXPECT_THAT(outcome.err, HasSubstr(std::string("litrion-tool: не удалось вывести ответ: ") + GetParam().reason));
    }
}

INSTANTIATE_TEST_SUITE_P(Streams, LostOutputTest,
    ::testing::Values(LostOutput{"full", QStringLiteral("/dev/full"), {}, "Нет свободного места"},
        LostOutput{"closed", {}, [] { ::close(STDOUT_FILENO); }, "Поток или файл закрыт"},
        // As `litrion-tool … | head -0`: a broken pipe is a failure to report, not a death.
        LostOutput{"broken_pipe", {},
            [] {
                ::signal(SIGPIPE, SIG_DFL);  // whatever this test inherited
                int ends[2];
                if (::pipe(ends) == 0) {
                    ::dup2(ends[1], STDOUT_FILENO);
                    ::close(ends[0]);
                    ::close(ends[1]);
                }
            },
            "Канал закрыт с другой стороны"}));

TEST_F(ToolFaults, JsonReportsRunningOutOfMemoryAsJson)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit an address-space limit";
#endif
    // Within the solver's own limit, beyond 120 MB of address space (its log of the
    // states reached alone takes 130 MB), where the tool itself needs less than 60;
    // three vessels, since two are worked out in constant memory.
    const QString task = file("big.ltsk", "Много\n4700\n4699\n4698\n");
    const Outcome outcome = runProgram({"solve", task, "--target", "2350", "--json"}, [] {
        rlimit limit{120 << 20, 120 << 20};
        ::setrlimit(RLIMIT_AS, &limit);
    });
    EXPECT_EQ(outcome.code, Failed);
    const QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(outcome.out)).object();
    EXPECT_EQ(object.value("ok"), QJsonValue(false)) << outcome.out;
    EXPECT_THAT(object.value("error").toString().toStdString(), HasSubstr("не хватило памяти"));
}

// ---- inputs beyond any real one -------------------------------------------------------------------

TEST_F(ToolFaults, HugeAndEndlessInputsAreRefused)
{
    QFile huge(path("big.ltsk"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(2) << 30));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path("zero.lprg")));
    for (const QString& input : {path("big.ltsk"), path("zero.lprg")}) {
        const Outcome outcome = run({"check", input});
        EXPECT_EQ(outcome.code, Failed);
        EXPECT_THAT(outcome.err, HasSubstr("в нём больше 64 МиБ")) << input.toStdString();
    }
}

// ---- names that are not UTF-8 -----------------------------------------------------------------------

TEST_F(ToolFaults, NamesThatAreNotUtf8ReachTheFileSystemUnchanged)
{
    file("t.ltsk", ClassicTask);
    const QByteArray folder = QFile::encodeName(dir_.path());
    ASSERT_EQ(::rename((folder + "/t.ltsk").constData(), (folder + "/bad\xff.ltsk").constData()), 0);
    // Through a shell, since QProcess passes arguments through Qt's lossy conversion.
    QProcess shell;
    shell.setWorkingDirectory(dir_.path());
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"),
        QStringLiteral("exec \"$0\" solve \"$(printf 'bad\\377.ltsk')\" --target 4 --output \"$(printf 'out\\377.lprg')\""),
        QStringLiteral(LITRION_TOOL_PATH)});
    ASSERT_TRUE(shell.waitForFinished(60000));
    EXPECT_EQ(shell.exitCode(), Success) << shell.readAllStandardError().toStdString();
    struct stat info {};
    EXPECT_EQ(::stat((folder + "/out\xff.lprg").constData(), &info), 0);
    EXPECT_GT(info.st_size, 0);
    ::unlink((folder + "/bad\xff.ltsk").constData());  // Qt cannot see these to clean up
    ::unlink((folder + "/out\xff.lprg").constData());
}

// ---- a terminal obeys what it is sent ---------------------------------------------------------------

// What the built program, started in `folder`, shows on a terminal: standard output and error
// both go to one, its bytes as they are (no line ends added).
std::string onTerminal(const QStringList& arguments, const QString& folder)
{
    std::vector<QByteArray> words{QByteArrayLiteral(LITRION_TOOL_PATH)};
    for (const QString& argument : arguments)
        words.push_back(QFile::encodeName(argument));
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const QByteArray where = QFile::encodeName(folder);
    termios raw {};
    ::cfmakeraw(&raw);
    int terminal = -1;
    const pid_t pid = ::forkpty(&terminal, nullptr, &raw, nullptr);
    if (pid == 0) {
        if (::chdir(where.constData()) == 0)
            ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    EXPECT_GT(pid, 0);
    std::string shown;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(terminal, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;  // EIO once the program has closed its side
        shown.append(buffer, static_cast<std::size_t>(got));
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(terminal);
    EXPECT_TRUE(WIFEXITED(status));
    return shown;
}

// A name with an escape that retitles the window, a bell, a tab and a right-to-left override
// that shows "lprg.exe" backwards; a line with an escape that turns the text red.
TEST_F(ToolFaults, OnATerminalEveryAnswerShowsControlAndBidirectionalCharacters)
{
    file("t.ltsk", ClassicTask);
    folder("class");
    file(QStringLiteral("class/a\x1b]0;T\x07\tb\u202Egprl.lprg"), "A->B\x1b[31m\r\n");
    const QString name = QStringLiteral("class/a\x1b]0;T\x07\tb\u202Egprl.lprg");
    const std::string shownName = "a␛]0;T␇␉b<U+202E>gprl.lprg";
    const struct {
        QStringList command;
        std::string expected;  // how the name or the line shows
    } cases[] = {
        {{"grade", "t.ltsk", "class", "--target", "4", "--csv"}, shownName},
        {{"grade", "t.ltsk", "class", "--target", "4"}, shownName},
        {{"grade", "t.ltsk", "class", "--target", "4", "--json"}, "a\\u001b]0;T\\u0007\\tb<U+202E>gprl.lprg"},
        {{"check", name}, shownName},
        {{"check", name, "--json"}, "a\\u001b]0;T\\u0007\\tb<U+202E>gprl.lprg"},
        {{"run", "t.ltsk", name}, "«A->B␛[31m»"},
    };
    for (const auto& c : cases) {
        const std::string shown = onTerminal(c.command, dir_.path());
        SCOPED_TRACE(c.command.join(' ').toStdString() + "\n" + shown);
        for (const std::string character : {"\x1b", "\x07", "\t", "\u202E"})
            EXPECT_THAT(shown, Not(HasSubstr(character)));
        EXPECT_THAT(shown, HasSubstr(c.expected));
    }
    // Into a file the report stays what a spreadsheet reads: the name whole, in quotes.
    const Outcome csv = runProgram({"grade", path("t.ltsk"), path("class"), "--target", "4", "--csv"});
    EXPECT_THAT(csv.out, HasSubstr("a\x1b]0;T\x07\tb\u202Egprl.lprg\";\"ошибка\";"));
}

// A name is the file's whatever it begins with: a byte-order mark too, as a name copied
// out of a Notepad file may.
TEST_F(ToolFaults, NamesThatBeginWithAByteOrderMarkAreUsedAsGiven)
{
    file("t.ltsk", ClassicTask);
    QDir(dir_.path()).mkdir("class");
    const QByteArray folder = QFile::encodeName(dir_.path());
    const QByteArray marked = "\xef\xbb\xbf" "a.lprg";
    QFile answer(QFile::decodeName(folder + "/class/") + pathFromNative(marked));
    ASSERT_TRUE(answer.open(QIODevice::WriteOnly));
    answer.write("Наполни A\r\nA->B\r\nB->C\r\nC->A\r\nB->C\r\nA->B\r\nB->C\r\n");
    answer.close();
    ASSERT_TRUE(QFile::exists(QFile::decodeName(folder + "/class/") + QChar(0xFEFF) + "a.lprg"));
    // Through a shell, since QProcess passes arguments through Qt's conversion, which drops the mark.
    for (const QString& command : {QStringLiteral("check \"$(printf 'class/\\357\\273\\277a.lprg')\""),
             QStringLiteral("grade t.ltsk class --target 4 --json")}) {
        QProcess shell;
        shell.setWorkingDirectory(dir_.path());
        shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), "\"$0\" " + command, QStringLiteral(LITRION_TOOL_PATH)});
        ASSERT_TRUE(shell.waitForFinished(60000));
        const std::string out = shell.readAllStandardOutput().toStdString();
        EXPECT_EQ(shell.exitCode(), Success) << command.toStdString() << "\n" << out << shell.readAllStandardError().toStdString();
        EXPECT_THAT(out, HasSubstr(command.startsWith("check") ? "\xef\xbb\xbf" "a.lprg" : "\\ufeffa.lprg"));
    }
}

} // namespace
} // namespace litrion::tool

int main(int argc, char** argv)
{
    ::testing::InitGoogleMock(&argc, argv);
    QCoreApplication app(argc, argv);
    installQtTranslations();
    litrion::ParserTexts parserTexts;
    QCoreApplication::installTranslator(&parserTexts);
    return RUN_ALL_TESTS();
}
