// litrion-tool grade as a teacher runs it: the built program, its output forms and
// its exit status, on the sample answers shipped in data/answers.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <cstdio>
#include <functional>
#include <unistd.h>


namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

const QString Task = QStringLiteral(LITRION_DATA_DIR "/tasks/07-8-5-3-4.ltsk");  // "Отмерьте 4 л", 8, 5, 3
// The sample folder holds three answers, as the "из 3" summaries below show.
const QString Answers = QStringLiteral(LITRION_DATA_DIR "/answers");

// The exit code and both output streams of one run.
struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

// Runs the built tool with "grade" in front of the arguments and waits up to 60 seconds. prepare,
// if given, runs in the child before exec. A timeout or crash is recorded, but the outcome is
// still returned.
Outcome grade(QStringList arguments, const std::function<void()>& prepare = {})
{
    QProcess tool;
    if (prepare)
        tool.setChildProcessModifier(prepare);
    tool.start(QStringLiteral(LITRION_TOOL_PATH), QStringList{QStringLiteral("grade")} + arguments);
    EXPECT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    return {tool.exitCode(), tool.readAllStandardOutput().toStdString(), tool.readAllStandardError().toStdString()};
}

// The JSON output has one object per line. A line that fails to parse gives an empty object, so
// counts still line up.
std::vector<QJsonObject> objects(const std::string& out)
{
    std::vector<QJsonObject> objects;
    for (const QByteArray& line : QByteArray::fromStdString(out).split('\n'))
        if (!line.isEmpty())
            objects.push_back(QJsonDocument::fromJson(line).object());
    return objects;
}

class GradeTool : public ::testing::Test {
protected:
    QString file(const QString& name, const QByteArray& bytes)
    {
        QFile out(dir_.filePath(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return out.fileName();
    }

    QString folder(const QString& name)
    {
        EXPECT_TRUE(QDir(dir_.path()).mkpath(name));
        return dir_.filePath(name);
    }

    // The path in the file system's encoding, for the POSIX calls that take char*.
    static QByteArray native(const QString& path) { return QFile::encodeName(path); }

    QTemporaryDir dir_;
};

TEST_F(GradeTool, TableForTheTerminalMarksEachAnswerAndTheClass)
{
    const Outcome run = grade({Task, Answers});
    EXPECT_EQ(run.code, 1) << "not every answer solves the task";
    EXPECT_THAT(run.err, IsEmpty());
    EXPECT_THAT(run.out, StartsWith("Цель (из текста задания): 4 л в любом сосуде\nФайл "));
    EXPECT_THAT(run.out, HasSubstr("ivanova.lprg  решено     7               8      6           2\n"));
    // petrov ends with A 6, B 0, C 2 and still needs 2.
    EXPECT_THAT(run.out, HasSubstr("petrov.lprg   не решено                  5      6                   A 6, B 0, C 2  2\n"));
    // The error line quotes the text and explains that the letter was typed in Cyrillic where a
    // Latin B is needed.
    EXPECT_THAT(run.out, HasSubstr("строка 3 «Вылей В»: не команда: буква «В» набрана кириллицей, нужна латинская B\n"));
    EXPECT_THAT(run.out, HasSubstr("\nРешено 1 из 3, не решено 1, с ошибкой 1.\n"));
}

TEST_F(GradeTool, ExitsWithZeroOnlyWhenEveryAnswerSolves)
{
    EXPECT_EQ(grade({Task, Answers + "/ivanova.lprg"}).code, 0);
    EXPECT_EQ(grade({Task, Answers + "/ivanova.lprg", Answers + "/petrov.lprg"}).code, 1);
    // A goal given on the command line wins over the one in the text: B ends with 0 here.
    EXPECT_EQ(grade({Task, Answers + "/petrov.lprg", "--target", "6", "--vessel", "A"}).code, 0);
    EXPECT_EQ(grade({Task, Answers + "/ivanova.lprg", "--state", "1,4,3"}).code, 0);
}

TEST_F(GradeTool, JsonGivesOneObjectPerFileThenTheSummary)
{
    const Outcome run = grade({Task, Answers, "--json"});
    EXPECT_EQ(run.code, 1);
    const std::vector<QJsonObject> all = objects(run.out);
    // Three file objects, then the summary object.
    ASSERT_EQ(all.size(), 4u) << run.out;
    EXPECT_EQ(all[0].value("verdict").toString(), "решено");
    EXPECT_EQ(all[0].value("goalLine").toInt(), 7);
    EXPECT_EQ(all[0].value("extra").toInt(), 2);
    EXPECT_EQ(all[1].value("verdict").toString(), "не решено");
    EXPECT_EQ(all[1].value("stillNeeded").toInt(), 2);
    EXPECT_EQ(all[2].value("verdict").toString(), "ошибка");
    EXPECT_EQ(all[2].value("errorLine").toInt(), 3);
    EXPECT_EQ(all[2].value("text").toString(), "Вылей В");
    // The summary is compared whole, so an added or renamed field fails the test. unsolvable is
    // null because this task can be solved.
    EXPECT_EQ(all[3], (QJsonObject{{"goal", "4 л в любом сосуде"}, {"files", 3}, {"solved", 1}, {"notSolved", 1},
                          {"errors", 1}, {"skipped", 0}, {"unsolvable", QJsonValue()},
                          {"summary", "Решено 1 из 3, не решено 1, с ошибкой 1."}}));
}

TEST_F(GradeTool, CsvIsForARussianSpreadsheet)
{
    // A semicolon in the name and quotes in a line test the CSV quoting: the name stays in one
    // quoted field and each inner quote is doubled.
    const QString odd = file("a;b.lprg", "Наполни A\r\n\"x\"\r\n");
    const Outcome run = grade({Task, Answers + "/ivanova.lprg", odd, "--csv"});
    EXPECT_EQ(run.code, 1);
    EXPECT_THAT(run.out, StartsWith("\xEF\xBB\xBF" "\"Файл\";\"Итог\";\"Цель на строке\";\"Ходов\";\"Наименьшее\";"
                                    "\"Лишних\";\"В конце\";\"Ещё нужно\";\"Строка ошибки\";\"Текст строки\";"
                                    "\"Причина\";\"Замечание\"\n"));
    // Every text in quotes, numbers bare: a comma or a space in a text splits nothing.
    EXPECT_THAT(run.out, HasSubstr("ivanova.lprg\";\"решено\";7;8;6;2;;;;;;\n"));
    EXPECT_THAT(run.out, HasSubstr("a;b.lprg\";\"ошибка\";;1;6;;;;2;\"\"\"x\"\"\";\"не команда\";\n"));
    EXPECT_THAT(run.out, HasSubstr("\n\"Итого\";\"Решено 1 из 2, не решено 0, с ошибкой 1.\""));
}

TEST_F(GradeTool, CsvKeepsAPupilsFormulaAsText)
{
    const QString formula = file("formula.lprg", "=1+2\r\n");
    const QString dash = file("dash.lprg", "->B\r\n");
    const Outcome run = grade({Task, formula, dash, "--csv"});
    // A text that starts with "=" or "-" gets a leading apostrophe, so a spreadsheet does not read
    // it as a formula.
    EXPECT_THAT(run.out, HasSubstr(";1;\"'=1+2\";\"не команда\";\n"));
    EXPECT_THAT(run.out, HasSubstr(";1;\"'->B\";\"не команда\";\n"));
}

TEST_F(GradeTool, UnreadableFilesAndEmptyFoldersAreErrorRows)
{
    QDir(dir_.path()).mkdir("empty");
    // The empty folder and the missing file each give one error row, and the summary is the third
    // object.
    const Outcome run = grade({Task, dir_.filePath("empty"), dir_.filePath("missing.lprg"), "--json"});
    EXPECT_EQ(run.code, 1);
    const std::vector<QJsonObject> all = objects(run.out);
    ASSERT_EQ(all.size(), 3u) << run.out;
    EXPECT_EQ(all[0].value("reason").toString(), "в папке нет алгоритмов (.lprg)");
    EXPECT_EQ(all[1].value("verdict").toString(), "ошибка");
    // A file that could not be read has no move count, so moves is null rather than 0.
    EXPECT_TRUE(all[1].value("moves").isNull());
    EXPECT_THAT(all[1].value("reason").toString().toStdString(), HasSubstr("missing.lprg"));
}

TEST_F(GradeTool, UsageErrorsExitWith64)
{
    const QString noGoal = file("nogoal.ltsk", "Задача про сосуды\n8\n5\n3\n");
    const QStringList wrong[] = {
        {noGoal, Answers},                          // nothing to mark against
        {Task, Answers, "--json", "--csv"},
        {Task, Answers, "--target", "0"},
        {Task, Answers, "--target", "4", "--state", "4,0,0"},
        {Task, Answers, "--vessel", "B"},
        {Task},
        {Task, Answers, "--target", "4", "--target", "5"},
        {"", ""},
        {Task, ""},
    };
    // Each usage error must exit with 64, print nothing on standard output and point to the help.
    for (const QStringList& arguments : wrong) {
        const Outcome run = grade(arguments);
        EXPECT_EQ(run.code, 64) << arguments.join(' ').toStdString();
        EXPECT_THAT(run.out, IsEmpty());
        EXPECT_THAT(run.err, HasSubstr("litrion-tool grade --help"));
    }
    // The messages for three of the cases name the problem itself.
    EXPECT_THAT(grade({noGoal, Answers}).err, HasSubstr("цель не прочитана"));
    EXPECT_THAT(grade({Task, Answers, "--target", "4", "--target", "5"}).err, HasSubstr("--target задан несколько раз (4, 5)"));
    EXPECT_THAT(grade({"", ""}).err, HasSubstr("пустое имя файла"));
    // Nothing to measure out in the wording, as on the command line.
    for (const char* wording : {"Отмерьте 0 л\n8\n5\n3\n", "Отмерьте -4 л\n8\n5\n3\n"}) {
        const Outcome run = grade({file("zero.ltsk", wording), Answers});
        EXPECT_EQ(run.code, 64) << wording;
        EXPECT_THAT(run.err, HasSubstr("л в любом сосуде» — отмерять нечего")) << wording;
    }
}

TEST_F(GradeTool, ATaskThatDoesNotReadSaysWhy)
{
    const QString bad = file("bad.ltsk", "Отмерьте 4 л\n8\n5 \n");
    const Outcome run = grade({bad, Answers});
    EXPECT_EQ(run.code, 1);
    EXPECT_THAT(run.err, HasSubstr("строка 3 «5 »: после числа стоят лишние символы"));
}

// "Отмерьте 4 л" in 8, 5, 3: six moves.
const QByteArray Solves = "Наполни B\r\nB->C\r\nC->A\r\nB->C\r\nНаполни B\r\nB->C\r\n";

TEST_F(GradeTool, AFolderReportNamesEveryEntryItLeftOutAndWhy)
{
    const QString klass = folder("class");
    file("class/ivanova.lprg", Solves);
    file("class/01-4-3-2", Solves);  // the trainer's proposed name, Enter pressed
    file("class/07-8-5-3-4.ltsk", "Отмерьте 4 л\n8\n5\n3\n");
    const QByteArray at = native(klass);
    // "Иванов" as unzipped from a Windows archive.
    FILE* windowsName = std::fopen((at + "/\xC8\xE2\xE0\xED\xEE\xE2.lprg").constData(), "wb");
    ASSERT_NE(windowsName, nullptr);
    ASSERT_EQ(std::fwrite(Solves.constData(), 1, static_cast<std::size_t>(Solves.size()), windowsName), static_cast<std::size_t>(Solves.size()));
    std::fclose(windowsName);
    // Links that point outside the folder, to a missing file, or to themselves must each be
    // skipped with its own reason. A link to a file inside the folder is graded.
    ASSERT_EQ(::symlink("/etc/passwd", (at + "/passwd.lprg").constData()), 0);
    ASSERT_EQ(::symlink("gone.lprg", (at + "/dangling.lprg").constData()), 0);
    ASSERT_EQ(::symlink("loop.lprg", (at + "/loop.lprg").constData()), 0);
    ASSERT_EQ(::symlink("ivanova.lprg", (at + "/latest.lprg").constData()), 0);  // inside: followed
    // Opening a FIFO for reading blocks until a writer appears, so the tool must recognise it and
    // skip it for the run to finish.
    ASSERT_EQ(::mkfifo((at + "/pipe.lprg").constData(), 0600), 0);
    folder("class/late");

    struct Expected {
        const char* file;
        const char* verdict;
        const char* reason;  // for a skipped entry
    };
    // Rows come out in this order, byte order of their names. The archive-named file is reported
    // under the name shown, and the reason is empty for each graded entry.
    const Expected expected[] = {
        {"01-4-3-2", "пропущен", "нет расширения .lprg — укажите файл явно"},
        {"07-8-5-3-4.ltsk", "пропущен", "это задание (.ltsk), а не алгоритм"},
        {"dangling.lprg", "пропущен", "ссылка ведёт к файлу, которого нет"},
        {"ivanova.lprg", "решено", ""},
        {"late", "пропущен", "это папка, её файлы не проверяются — укажите её отдельно"},
        {"latest.lprg", "решено", ""},
        {"loop.lprg", "пропущен", "ссылка ведёт по кругу"},
        {"passwd.lprg", "пропущен", "ссылка ведёт за пределы папки: /etc/passwd"},
        {"pipe.lprg", "пропущен", "это канал (FIFO), а не файл"},
        {"Иванов.lprg", "решено", ""},
    };
    const Outcome json = grade({Task, klass, "--json"});
    EXPECT_EQ(json.code, 1) << "a left-out pupil is no solved one";
    const std::vector<QJsonObject> all = objects(json.out);
    ASSERT_EQ(all.size(), std::size(expected) + 1) << json.out;
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const Expected& e = expected[i];
        SCOPED_TRACE(e.file);
        EXPECT_EQ(all[i].value("file").toString(), klass + "/" + QString::fromUtf8(e.file));
        EXPECT_EQ(all[i].value("verdict").toString(), QString::fromUtf8(e.verdict));
        if (*e.reason != 0) {
            EXPECT_EQ(all[i].value("reason").toString(), QString::fromUtf8(e.reason));
            // Each skipped entry is also announced on standard error, with the same reason.
            EXPECT_THAT(json.err, HasSubstr("Пропущен «" + (klass + "/" + e.file).toStdString() + "»: " + e.reason + "\n"));
        }
    }
    // Seven skipped and three solved: ivanova, latest through its link, and the archive-named
    // file.
    EXPECT_EQ(all.back().value("skipped").toInt(), 7);
    EXPECT_EQ(all.back().value("summary").toString(), "Решено 3 из 3, не решено 0, с ошибкой 0, пропущено 7.");
    // The file outside the folder must never be read, so none of its text may appear.
    EXPECT_THAT(json.out, Not(HasSubstr("root:")));

    const Outcome text = grade({Task, klass});
    // The text form pads the name column, so the row is matched with one or more spaces between
    // its columns.
    const std::size_t row = text.out.find("/01-4-3-2 ");
    ASSERT_NE(row, std::string::npos) << text.out;
    const std::string line = text.out.substr(row, text.out.find('\n', row) - row);
    EXPECT_THAT(line, ::testing::MatchesRegex("/01-4-3-2 +пропущен +нет расширения \\.lprg — укажите файл явно"));
    const Outcome csv = grade({Task, klass, "--csv"});
    EXPECT_THAT(csv.out, HasSubstr("/01-4-3-2\";\"пропущен\";;;;;;;;;\"нет расширения .lprg — укажите файл явно\";\n"));

    // Named on the command line, a file is marked whatever its name.
    EXPECT_EQ(grade({Task, klass + "/01-4-3-2"}).code, 0);
}

TEST_F(GradeTool, AFolderThatCannotBeReadSaysSo)
{
    const QString klass = folder("class");
    file("class/ivanova.lprg", Solves);
    const QString task = file("t.ltsk", "Отмерьте 4 л\n8\n5\n3\n");
    // The parent stays readable, so only listing the class folder fails.
    ASSERT_EQ(::chmod(native(dir_.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(native(klass).constData(), 0), 0);
    // Root reads any folder: the program runs as nobody then.
    const Outcome run = grade({task, klass, "--json"}, [] {
        // If dropping privileges fails, the child exits with 99, so the run fails instead of going
        // on with root's access.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(99);
    });
    ::chmod(native(klass).constData(), 0755);
    EXPECT_EQ(run.code, 1) << run.err;
    const std::vector<QJsonObject> all = objects(run.out);
    // One error row for the folder, then the summary.
    ASSERT_EQ(all.size(), 2u) << run.out;
    EXPECT_THAT(all[0].value("reason").toString().toStdString(), StartsWith("папка не читается: Доступ запрещён"));
    EXPECT_THAT(run.err, HasSubstr("папка не читается"));
}

TEST_F(GradeTool, NamesAndLinesWithControlCharactersStayInTheirRow)
{
    const QString klass = folder("class");
    // Both the file name and a line hold an escape sequence, and the name holds a newline as well.
    file("class/a\x1b[2Jb\nc.lprg", "A->B\x1b[31m\r\n");
    const Outcome text = grade({Task, klass});
    // In the terminal table, control characters are printed as visible symbols, so nothing clears
    // the screen or breaks a row.
    EXPECT_THAT(text.out, Not(HasSubstr("\x1b")));
    EXPECT_THAT(text.out, HasSubstr("/a␛[2Jb␊c.lprg  ошибка"));
    EXPECT_THAT(text.out, HasSubstr("строка 1 «A->B␛[31m»: не команда"));

    const Outcome json = grade({Task, klass, "--json"});
    // JSON escapes them instead, and the parsed text gets the raw escape back.
    EXPECT_THAT(json.out, HasSubstr("a\\u001b[2Jb\\nc.lprg"));
    EXPECT_EQ(objects(json.out)[0].value("text").toString(), "A->B\x1b[31m");

    const Outcome csv = grade({Task, klass, "--csv"});
    // CSV keeps them raw inside the quoted field, where a newline does not end the row.
    EXPECT_THAT(csv.out, HasSubstr("/a\x1b[2Jb\nc.lprg\";\"ошибка\";"));
}

// The workbook and the PDF beside the report on standard output; a file that cannot be
// saved fails the command and leaves the report as it was.
TEST_F(GradeTool, SavesTheSameReportAsWorkbookAndPdf)
{
    const QString xlsx = dir_.filePath("класс.xlsx");
    const QString pdf = dir_.filePath("класс.pdf");
    // Both files are written in the same run that prints the JSON lines.
    const Outcome run = grade({Task, Answers, "--json", "--xlsx", xlsx, "--pdf", pdf});
    EXPECT_EQ(run.code, 1) << run.err;
    EXPECT_THAT(run.err, IsEmpty());
    EXPECT_EQ(objects(run.out).size(), 4u);
    QFile workbook(xlsx);
    ASSERT_TRUE(workbook.open(QIODevice::ReadOnly));
    // An xlsx workbook is a zip archive, and a zip archive starts with "PK".
    EXPECT_TRUE(workbook.read(2) == "PK");
    QFile pages(pdf);
    ASSERT_TRUE(pages.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pages.read(5) == "%PDF-");

    const QString nowhere = dir_.filePath("нет папки/класс.xlsx");
    // ivanova solves, yet the failed save alone makes the exit code 1. The report is still
    // printed.
    const Outcome failed = grade({Task, Answers + "/ivanova.lprg", "--xlsx", nowhere});
    EXPECT_EQ(failed.code, 1);
    EXPECT_THAT(failed.out, HasSubstr("Решено 1 из 1"));
    EXPECT_THAT(failed.err, HasSubstr("Не удалось сохранить файл"));
    EXPECT_FALSE(QFile::exists(nowhere));

    // --xlsx with no path after it, and --pdf with an empty path, are usage errors.
    EXPECT_EQ(grade({Task, Answers, "--xlsx"}).code, 64);
    EXPECT_EQ(grade({Task, Answers, "--pdf", ""}).code, 64);
}

// The notes a teacher would add, in every form: a name under the moves leaves the work solved.
TEST_F(GradeTool, NotesALineAfterTheGoalAndACommandMistyped)
{
    const QString signed_ = file("signed.lprg", Solves + "Иванов Петя\r\n");
    const QString mistyped = file("mistyped.lprg", "Наполни B\r\nB -> C\r\n");
    const Outcome json = grade({Task, signed_, mistyped, "--json"});
    EXPECT_EQ(json.code, 1);
    const std::vector<QJsonObject> all = objects(json.out);
    ASSERT_EQ(all.size(), 3u) << json.out;
    EXPECT_EQ(all[0].value("verdict"), "решено");
    EXPECT_EQ(all[0].value("errorLine"), 7);
    EXPECT_EQ(all[0].value("text"), "Иванов Петя");
    EXPECT_EQ(all[0].value("note"), "строка 7 после цели — не команда");
    EXPECT_EQ(all[1].value("verdict"), "ошибка");
    EXPECT_EQ(all[1].value("note"), "похоже на команду «B->C»");

    const Outcome text = grade({Task, signed_, mistyped});
    EXPECT_THAT(text.out, ::testing::ContainsRegex("строка 2 «B -> C»: не команда +похоже на команду «B->C»\n"));
    // The goal line, moves and least are all 6, and extra is 0, since the name line counts as no
    // move.
    EXPECT_THAT(text.out, ::testing::ContainsRegex("решено +6 +6 +6 +0 +строка 7 после цели — не команда\n"));
    const Outcome csv = grade({Task, signed_, "--csv"});
    EXPECT_THAT(csv.out, HasSubstr(";\"решено\";6;6;6;0;;;7;\"Иванов Петя\";\"не команда\";\"строка 7 после цели — не команда\"\n"));
}

TEST_F(GradeTool, AnUnsolvableTaskIsSaidSoInEveryForm)
{
    // Capacities 6 and 4 are both even, so 3 can never be measured out.
    const QString task = file("t.ltsk", "Отмерьте 3 л\n6\n4\n");
    const QString answer = file("a.lprg", "Наполни A\r\nA->B\r\n");
    const std::string why = "3 л не отмерить: вместимости всех сосудов делятся на 2, значит, и вода в каждом сосуде "
                            "всегда делится на 2 — а 3 не кратно 2";

    const Outcome text = grade({task, answer});
    EXPECT_EQ(text.code, 1);
    // The same explanation appears in every form: as a closing line of text, as the summary
    // object's unsolvable field, and as a final CSV row.
    EXPECT_THAT(text.out, HasSubstr("\nЗадание не решается. " + why + ".\n"));
    const Outcome json = grade({task, answer, "--json"});
    EXPECT_EQ(json.code, 1);
    EXPECT_EQ(objects(json.out).back().value("unsolvable").toString().toStdString(), why);
    const Outcome csv = grade({task, answer, "--csv"});
    EXPECT_EQ(csv.code, 1);
    EXPECT_THAT(csv.out, HasSubstr("\n\"Задание не решается\";\"" + why + "\""));

    // A solvable task says nothing of the kind.
    EXPECT_TRUE(objects(grade({Task, Answers, "--json"}).out).back().value("unsolvable").isNull());
}

} // namespace
