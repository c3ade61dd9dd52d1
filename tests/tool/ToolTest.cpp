/*
 * Exercises the litrion command-line tool through its check, solve and run commands, its argument
 * parsing, its help and the built executable. Most tests write task (.ltsk) or algorithm (.lprg)
 * files into the fixture's folder and call runTool. They then compare the exit code, standard
 * output and standard error, read either as text or as one JSON object per output line. A printed
 * solution is not trusted by its wording: replay applies each command with the library's own
 * operation rules, and the tests check the amounts it leaves. Parameterised suites cover families
 * of failures: unusable files, unsolvable goals, replays that stop, file errors and command-line
 * mistakes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include "AlgorithmFile.h"
#include "Amounts.h"
#include "Tool.h"
#include "FileIO.h"
#include "Operation.h"
#include "ParserTexts.h"
#include "RunTool.h"
#include "Tool.h"
#include "ToolOutput.h"

// Readable failure messages for the Qt types compared below.
void PrintTo(const QString& text, std::ostream* os)
{
    *os << text.toStdString();
}

// Compact form keeps a whole object on one line of a failure message, with keys in QJsonObject's
// sorted order.
void PrintTo(const QJsonObject& object, std::ostream* os)
{
    *os << QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

namespace litrion::tool {
namespace {

using ::testing::Not;

// Works on anything with isEmpty(), so the same matcher checks QString streams; a lone newline is
// not empty and fails it.
MATCHER(IsEmpty, "")
{
    return arg.isEmpty();
}

// Both sides pass through QString, so the expected text may be a C literal, a QString or a
// concatenation; the check is a case-sensitive substring search.
MATCHER_P(HasText, text, "")
{
    return QString(arg).contains(QString(text));
}

// Capacities 8, 5, 3: the classic puzzle.
const QByteArray ClassicTask = "Отмерьте 4 литра\n8\n5\n3\n";
// No vessel C: every move on C is refused.
const QByteArray TwoVesselTask = "Без третьего сосуда\n9\n4\n";
// Every amount stays even.
const QByteArray EvenTask = "Чётные сосуды\n6\n4\n2\n";

// Outcome of one tool run; code stays -1 until a run fills it.
struct Result {
    int code = -1;
    QString out;
    QString err;

    // SkipEmptyParts drops the empty piece after the final newline, so a solution's step count
    // equals its number of printed lines; a blank line inside the output would vanish too.
    QStringList outLines() const { return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

    // Standard output read as JSON: one object per line, nothing else.
    QList<QJsonObject> objects() const
    {
        QList<QJsonObject> objects;
        for (const QString& line : outLines()) {
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(line.toUtf8(), &error);
            // EXPECT rather than ASSERT: a bad line records a failure but still adds an object
            // (empty when parsing failed), so the caller's own checks still run and report.
            EXPECT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
            EXPECT_TRUE(document.isObject()) << line.toStdString();
            objects << document.object();
        }
        return objects;
    }

    // For commands that must print exactly one object; with none or several a failure is recorded,
    // and value(0) yields the first or an empty object, so a later comparison fails instead of
    // crashing.
    QJsonObject object() const
    {
        const QList<QJsonObject> all = objects();
        EXPECT_EQ(all.size(), 1) << out.toStdString();
        return all.value(0);
    }
};

// The amounts after applying `commands` by the buttons' own rules, independently of
// the tool, so a printed solution is checked for what it does.
Amounts replay(const Amounts& capacities, const Amounts& start, const QStringList& commands)
{
    // Each bucket is built from its start amount, capacity and a letter, 'A' + i giving A, B, C;
    // two-vessel tasks pass capacity 0 for C.
    TBuckets buckets;
    for (std::size_t i = 0; i < buckets.size(); ++i)
        buckets[i] = {start[i], capacities[i], std::string(1, static_cast<char>('A' + i))};
    for (const QString& command : commands) {
        const std::optional<Operation> op = operationFromText(command.toStdString());
        EXPECT_TRUE(op.has_value()) << command.toStdString();
        // An unparsable or refused command ends the replay with {-1, -1, -1}. No positive target
        // equals -1, so Contains(4) or an exact-state comparison then fails.
        if (!op || isRefused(buckets, *op))
            return {-1, -1, -1};
        applyOperation(buckets, *op);
    }
    // The amounts in vessel order; for ClassicTask, "Наполни B" then "B->C" gives {0, 2, 3}.
    return waterOf(buckets);
}

// Fixture over ToolFolder, whose file, path and folder helpers give the paths handed to the tool;
// run repacks a ToolRun as a Result so the JSON helpers apply.
class ToolTest : public ToolFolder {
protected:
    static Result run(const QStringList& arguments)
    {
        const ToolRun run = runTool(arguments);
        return {run.code, run.out, run.err};
    }
};

// ---- check ------------------------------------------------------------------------

TEST_F(ToolTest, CheckReportsTheTaskTextAndCapacities)
{
    const QString task = file("t.ltsk", ClassicTask);

    // The JSON answer is compared whole, so an extra or missing key fails: start is null because
    // the wording sets no amounts, while tap and sink stay true.
    const Result json = run({"check", "--json", task});
    EXPECT_EQ(json.code, Success);
    const QJsonObject reading{{"said", "из задания: цель: 4 л в любом сосуде"}, {"goal", "4 л в любом сосуде"},
        {"start", QJsonValue()}, {"tap", true}, {"sink", true}};
    EXPECT_EQ(json.object(), (QJsonObject{{"file", task}, {"kind", "task"}, {"ok", true},
                                 {"task", "Отмерьте 4 литра"}, {"capacities", QJsonArray{8, 5, 3}}, {"reading", reading}}));

    // The text form carries the same facts: the task line, the capacities as letter-amount pairs,
    // and what was read from the wording.
    const Result text = run({"check", task});
    EXPECT_EQ(text.code, Success);
    EXPECT_THAT(text.out, HasText("Отмерьте 4 литра"));
    EXPECT_THAT(text.out, HasText("A 8, B 5, C 3"));
    EXPECT_THAT(text.out, HasText("из задания: цель: 4 л в любом сосуде"));
    EXPECT_THAT(text.err, IsEmpty());
}

TEST_F(ToolTest, CheckSaysTheStartAndTheRulesTheWordingSets)
{
    const QString task = file("milk.ltsk", "В бидоне 10 л молока. Как отлить 5 л с помощью пустых 7- и 3-литрового сосудов?\n10\n7\n3\n");
    // The wording gives 10 l in A and forbids both a tap and pouring out, so the reading has start
    // [10, 0, 0] with tap and sink false.
    const Result json = run({"check", "--json", task});
    EXPECT_EQ(json.code, Success);
    const QJsonObject reading = json.object().value("reading").toObject();
    EXPECT_EQ(reading.value("start").toArray(), (QJsonArray{10, 0, 0}));
    // toBool(true) defaults to true, so a missing key fails here instead of passing as false.
    EXPECT_FALSE(reading.value("tap").toBool(true));
    EXPECT_FALSE(reading.value("sink").toBool(true));
    EXPECT_EQ(reading.value("said").toString(), "из задания: в A 10 л, крана нет, выливать нельзя, цель: 5 л в любом сосуде");

    const Result text = run({"check", task});
    EXPECT_THAT(text.out, HasText("из задания: в A 10 л, крана нет, выливать нельзя, цель: 5 л в любом сосуде"));

    // A fractional amount is not read as a goal: goal is null and refusal says why, while check
    // still answers with an object.
    const QString half = file("half.ltsk", "Отмерьте 1/2 л воды.\n8\n5\n3\n");
    const QJsonObject refused = run({"check", "--json", half}).object().value("reading").toObject();
    EXPECT_TRUE(refused.value("goal").isNull());
    EXPECT_EQ(refused.value("refusal").toString(), "в задаче дробное количество — такого сосуды не отмерят");
}

TEST_F(ToolTest, CheckNamesTheLineThatSpoilsATask)
{
    // Line 3 is empty and skipped; line 4 has a character after its digit.
    const QString task = file("bad.ltsk", "Задание\n8\n\n5z\n3\n");
    // The message is built from QFileInfo's absolute path, while the JSON file key echoes the
    // argument.
    const QString message = "Ошибка в файле " + QFileInfo(task).absoluteFilePath();
    const QString reason = "строка 4 «5z»: после числа стоят лишние символы";

    const Result json = run({"check", "--json", task});
    EXPECT_EQ(json.code, Failed);
    // A broken task gives ok false, the failing line as a number, and the reason apart from the
    // general error.
    EXPECT_EQ(json.object(), (QJsonObject{{"file", task}, {"kind", "task"}, {"ok", false}, {"error", message},
                                 {"line", 4}, {"reason", reason}}));

    const Result text = run({"check", task});
    EXPECT_EQ(text.code, Failed);
    EXPECT_THAT(text.out, IsEmpty());
    // In text form standard output stays empty, and standard error carries the message, then the
    // reason, each on its own line.
    EXPECT_EQ(text.err, message + "\n" + reason + "\n");
}

TEST_F(ToolTest, CheckListsAlgorithmLinesAndNumbersThoseThatAreNotCommands)
{
    const QString algorithm = file("a.lprg", "Наполни A\r\nA->B\r\n\r\nналей A\r\nB->C");

    const Result json = run({"check", "--json", algorithm});
    // The trainer loads such a file, but its replay would stop at line 3: not ok, in the
    // answer as in the exit status.
    EXPECT_EQ(json.code, Failed);
    EXPECT_EQ(json.object(), (QJsonObject{{"error", "Строка 3 «»: не команда"}, {"file", algorithm},
                                 {"kind", "algorithm"}, {"ok", false},
                                 {"lines", QJsonArray{"Наполни A", "A->B", "", "налей A", "B->C"}},
                                 {"unknown", QJsonArray{3, 4}}}));

    const Result text = run({"check", algorithm});
    EXPECT_EQ(text.code, Failed);
    // Each line is listed with its number and two spaces before the text.
    EXPECT_THAT(text.out, HasText("4  налей A"));
    EXPECT_THAT(text.out, HasText("не команды: строки 3, 4"));

    // A final CRLF adds no empty third line, and unknown is present even when empty.
    const QString good = file("good.lprg", "Наполни A\r\nA->B\r\n");
    const Result fine = run({"check", "--json", good});
    EXPECT_EQ(fine.code, Success);
    EXPECT_EQ(fine.object(), (QJsonObject{{"file", good}, {"kind", "algorithm"}, {"ok", true},
                                 {"lines", QJsonArray{"Наполни A", "A->B"}}, {"unknown", QJsonArray{}}}));
}

// The program's own bytes, not text read back: long answers are made as bytes, and every
// odd line must come out as the one conversion for people and for JSON makes it.
TEST_F(ToolTest, CheckPrintsEveryKindOfLineByteForByte)
{
    // Twelve lines, each a different hard case: empty, legacy encoding, terminal escapes with BEL
    // and DEL, quote and backslash, a C1 control, a trailing byte order mark, a tab, a Cyrillic
    // letter for B, a trailing DEL, and quoted backslashes.
    const QString algorithm = file("mixed.lprg",
        "Наполни A\r\nA->B\r\n\r\n"
        "\xc2\xfb\xeb\xe5\xe9 B\r\n"  // «Вылей B» in Windows-1251
        "\x1b[2J\x07 x\x7f\r\n"
        "кавычка \" и \\ косая\r\n"
        "\xc2\x85\r\n"  // a C1 control character in UTF-8
        "A->B\xef\xbb\xbf\r\n"
        "A->B\t\r\n"
        "A->\xd0\x92\r\n"
        "A->C\x7f\r\n"
        "say \"A\\B\"\r\n");
    const std::string name = QFileInfo(algorithm).fileName().toStdString();
    const QDir folder = QFileInfo(algorithm).dir();
    const std::string expectedText = name + ": алгоритм, строк: 12\n"
        "  1  Наполни A\n"
        "  2  A->B\n"
        "  3  \n"
        "  4  Вылей B\n"
        "  5  ␛[2J␇ x␡\n"
        "  6  кавычка \" и \\ косая\n"
        "  7  \ufffd\n"
        "  8  A->B\ufeff\n"
        "  9  A->B␉\n"
        "  10  A->В\n"
        "  11  A->C␡\n"
        "  12  say \"A\\B\"\n"
        "  не команды: строки 3, 5, 6, 7, 8, 9, 10, 11, 12\n"
        "  Строка 10 «A->В»: не команда: буква «В» набрана кириллицей, нужна латинская B\n";
    const std::string expectedJson = "{\"error\":\"Строка 3 «»: не команда\",\"file\":\"" + name + "\","
        "\"hints\":[{\"line\":10,\"reason\":\"не команда: буква «В» набрана кириллицей, нужна латинская B\"}],"
        "\"kind\":\"algorithm\",\"lines\":[\"Наполни A\",\"A->B\",\"\",\"Вылей B\",\"\\u001b[2J\\u0007 x\x7f\","
        "\"кавычка \\\" и \\\\ косая\",\"\xc2\x85\",\"A->B\\ufeff\",\"A->B\\t\",\"A->В\","
        "\"A->C\x7f\",\"say \\\"A\\\\B\\\"\"],\"ok\":false,\"unknown\":[3,5,6,7,8,9,10,11,12]}\n";

    // The setup passed to runProgram makes the file's folder current, so the bare name is what
    // appears and the expected bytes hold no temporary path.
    const auto checkInFolder = [&](const QStringList& arguments) {
        return runProgram(arguments, [folder] { QDir::setCurrent(folder.path()); });
    };
    const ProgramRun text = checkInFolder({"check", QString::fromStdString(name)});
    EXPECT_EQ(text.code, Failed);
    EXPECT_EQ(text.out, expectedText);
    const ProgramRun json = checkInFolder({"check", "--json", QString::fromStdString(name)});
    EXPECT_EQ(json.code, Failed);
    EXPECT_EQ(json.out, expectedJson);
}

TEST_F(ToolTest, CheckShowsAWindows1251TaskDecodedAndKeepsItsBytes)
{
    // "Отмерьте 4 л" as an older Windows editor saves it.
    const QByteArray bytes = "\xCE\xF2\xEC\xE5\xF0\xFC\xF2\xE5 4 \xEB\n8\n5\n";
    // Written as raw bytes, so only the tool's decoding can turn them into the expected Cyrillic.
    const QString task = file("cp1251.ltsk", bytes);

    EXPECT_EQ(run({"check", "--json", task}).object().value("task").toString(), "Отмерьте 4 л");
    EXPECT_THAT(run({"check", task}).out, HasText("текст: Отмерьте 4 л"));
    // Reading the file back shows check leaves it untouched: decoding serves display only.
    QFile read(task);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.readAll(), bytes);
}

TEST_F(ToolTest, SaysWhenVesselLettersAreCyrillic)
{
    const QString task = file("t.ltsk", ClassicTask);
    const QString algorithm = file("a.lprg", "Наполни A\r\nA->В\r\n");
    const QString said = "не команда: буква «В» набрана кириллицей, нужна латинская B";

    const Result check = run({"check", "--json", algorithm});
    EXPECT_EQ(check.object().value("unknown"), QJsonArray{2});
    EXPECT_EQ(check.object().value("hints"), (QJsonArray{QJsonObject{{"line", 2}, {"reason", said}}}));
    EXPECT_THAT(run({"check", algorithm}).out, HasText("Строка 2 «A->В»: " + said));

    // run stops on the same line with the same wording, so the hint is not check's alone.
    const Result replay = run({"run", task, algorithm});
    EXPECT_EQ(replay.code, Failed);
    EXPECT_THAT(replay.err, HasText("Строка 2 «A->В»: " + said));
}

TEST_F(ToolTest, CheckShowsUndecodableAndControlCharactersVisibly)
{
    const QString task = file("odd.ltsk", "\x98\x1b[2J\x07\n8\n");  // 0x98: not UTF-8, nor Windows-1251
    const QString replacement(QChar::ReplacementCharacter);

    const Result json = run({"check", "--json", task});
    // JSON keeps ESC and BEL as characters and replaces only the undecodable byte; the text form
    // turns them into symbols so no raw ESC reaches the output.
    EXPECT_EQ(json.object().value("task").toString(), replacement + QChar(0x1b) + "[2J" + QChar(0x07));

    const Result text = run({"check", task});
    EXPECT_THAT(text.out, HasText(replacement + "␛[2J␇"));
    EXPECT_THAT(text.out, Not(HasText(QString(QChar(0x1b)))));
}

TEST_F(ToolTest, ControlCharactersInANameCannotForgeOutputLines)
{
    // The name carries ESC, CR and LF; text output shows them as ␛, ␍ and ␊, so the name stays on
    // one line and its "Наполни A" cannot pass for a line of its own.
    const QString name = QStringLiteral("a\x1b[2Jb\rc\nНаполни A.lprg");
    const QString algorithm = file(name, "A->B\r\n");
    const Result text = run({"check", algorithm});
    EXPECT_THAT(text.out, HasText("a␛[2Jb␍c␊Наполни A.lprg: алгоритм, строк: 1\n"));
    EXPECT_THAT(text.out, Not(HasText(QString(QChar(0x1b)))));
    // JSON echoes the name unchanged, since its escaping keeps it one string.
    EXPECT_EQ(run({"check", "--json", algorithm}).object().value("file").toString(), algorithm);

    // A file that cannot be read still gets a one-line message, with the LF in its name made
    // visible.
    const Result missing = run({"check", path("x\x1b]0;y\n.lprg")});
    EXPECT_THAT(missing.err, HasText("x␛]0;y␊.lprg"));
    EXPECT_EQ(missing.err.count(QLatin1Char('\n')), 1) << missing.err.toStdString();
}

TEST_F(ToolTest, CheckKeepsATasksByteOrderMarkAndDropsAnAlgorithms)
{
    const QString bom(QChar(0xfeff));
    // A task's leading byte order mark stays part of its text, in JSON and in the text form.
    const QString task = file("bom.ltsk", "\xef\xbb\xbfЗадача\n8\n");
    EXPECT_EQ(run({"check", "--json", task}).object().value("task").toString(), bom + "Задача");
    EXPECT_THAT(run({"check", task}).out, HasText("текст: " + bom + "Задача\n"));

    // Notepad's mark before line 1 is no part of the command; one further on is, and the output says so.
    const QString algorithm = file("bom.lprg", "\xef\xbb\xbf" "A->B\nA->B\xef\xbb\xbf\n");
    const QJsonObject json = run({"check", "--json", algorithm}).object();
    EXPECT_EQ(json.value("lines").toArray(), (QJsonArray{"A->B", "A->B" + bom}));
    EXPECT_EQ(json.value("unknown").toArray(), (QJsonArray{2}));
    const Result text = run({"check", algorithm});
    EXPECT_THAT(text.out, HasText("1  A->B\n"));
    EXPECT_THAT(text.out, HasText("2  A->B" + bom + "\n"));
}

TEST_F(ToolTest, EveryCommandReadsANotepadAlgorithmAlike)
{
    const QString task = file("t.ltsk", ClassicTask);
    // "Наполни A", then a pour: once as Notepad saves UTF-8, once in Windows-1251, once with a stray byte.
    const QByteArray files[] = {
        "\xef\xbb\xbfНаполни A\r\nA->B\r\n",
        "\xCD\xE0\xEF\xEE\xEB\xED\xE8 A\r\nA->B\r\n",
    };
    // For each encoding, check, run and grade must agree: the same decoded lines, a replay leaving
    // A 3, B 5, C 0, and grade accepting 3 as the target.
    for (const QByteArray& bytes : files) {
        const QString algorithm = file("notepad.lprg", bytes);
        EXPECT_EQ(run({"check", "--json", algorithm}).object().value("lines").toArray(),
            (QJsonArray{"Наполни A", "A->B"})) << bytes.toStdString();
        const Result replay = run({"run", task, algorithm});
        EXPECT_EQ(replay.code, Success) << replay.err.toStdString();
        EXPECT_THAT(replay.out, HasText("2. A->B: A 3, B 5, C 0"));
        EXPECT_EQ(run({"grade", task, algorithm, "--target", "3"}).code, Success) << bytes.toStdString();
    }
    // An invalid byte becomes U+FFFD rather than vanishing, so the line is no longer a command.
    const QString stray = file("stray.lprg", "Наполни A\xff\r\n");
    EXPECT_EQ(run({"check", "--json", stray}).object().value("lines").toArray(), (QJsonArray{"Наполни A\uFFFD"}));
    EXPECT_THAT(run({"check", stray}).out, HasText("  не команда: строка 1\n"));
}

// How to prepare the path (left absent, made a folder, or written with a valid task), the kind
// check must report, and text its error must contain.
struct UnusableFile {
    const char* name;
    enum { Absent, Folder, Present } what;
    const char* kind;
    const char* message;
};

void PrintTo(const UnusableFile& file, std::ostream* os)
{
    *os << file.name;
}

class CheckUnusableFileTest : public ToolTest, public ::testing::WithParamInterface<UnusableFile> {};

TEST_P(CheckUnusableFileTest, FailsWithoutALineNumber)
{
    const UnusableFile& param = GetParam();
    // Absent uses the path as given; the other cases replace it with a folder or a written file.
    QString target = path(param.name);
    if (param.what == UnusableFile::Folder)
        target = folder(param.name);
    else if (param.what == UnusableFile::Present)
        target = file(param.name, ClassicTask);

    const Result json = run({"check", "--json", target});
    EXPECT_EQ(json.code, Failed);
    const QJsonObject object = json.object();
    EXPECT_EQ(object.value("file").toString(), target);
    EXPECT_EQ(object.value("kind").toString(), param.kind);
    EXPECT_EQ(object.value("ok"), QJsonValue(false));
    EXPECT_THAT(object.value("error").toString(), HasText(param.message));
    // None of these failures belongs to a line of the file, so line must be absent.
    EXPECT_FALSE(object.contains("line"));

    const Result text = run({"check", target});
    EXPECT_EQ(text.code, Failed);
    EXPECT_THAT(text.err, HasText(param.message));
}

// task.txt holds a valid task, so its refusal comes from the extension alone and its kind is
// unknown.
INSTANTIATE_TEST_SUITE_P(Files, CheckUnusableFileTest,
    ::testing::Values(UnusableFile{"missing.ltsk", UnusableFile::Absent, "task", "Не удалось прочитать файл"},
        UnusableFile{"missing.lprg", UnusableFile::Absent, "algorithm", "Не удалось прочитать файл"},
        UnusableFile{"folder.ltsk", UnusableFile::Folder, "task", "это папка"},
        UnusableFile{"task.txt", UnusableFile::Present, "unknown", "Неизвестный вид файла"}));

TEST_F(ToolTest, CheckGoesOnAfterABadFileAndFailsAtTheEnd)
{
    const QString missing = path("missing.ltsk");
    const QString good = file("good.ltsk", ClassicTask);

    // check answers for each file in argument order and fails only at the end, so the good file
    // after a missing one is still reported as ok.
    const Result result = run({"check", "--json", missing, good});
    EXPECT_EQ(result.code, Failed);
    const QList<QJsonObject> objects = result.objects();
    ASSERT_EQ(objects.size(), 2);
    EXPECT_EQ(objects[0].value("file").toString(), missing);
    EXPECT_EQ(objects[0].value("ok"), QJsonValue(false));
    EXPECT_EQ(objects[1].value("file").toString(), good);
    EXPECT_EQ(objects[1].value("ok"), QJsonValue(true));
}

// ---- solve ------------------------------------------------------------------------

TEST_F(ToolTest, SolveFindsTheShortestWayToAnAmount)
{
    const QString task = file("t.ltsk", ClassicTask);

    // Six moves is the shortest way to 4 l here, and replay confirms the steps leave 4 l in some
    // vessel.
    const Result text = run({"solve", task, "--target", "4"});
    EXPECT_EQ(text.code, Success);
    const QStringList steps = text.outLines();
    EXPECT_EQ(steps.size(), 6);
    EXPECT_THAT(replay({8, 5, 3}, {0, 0, 0}, steps), ::testing::Contains(4));

    const Result json = run({"solve", task, "--target", "4", "--json"});
    // JSON carries the same steps as the text, with goalFromTask false because --target supplied
    // the goal.
    EXPECT_EQ(json.object(), (QJsonObject{{"ok", true}, {"moves", 6}, {"goal", "4 л в любом сосуде"},
                                 {"goalFromTask", false}, {"steps", QJsonArray::fromStringList(steps)}}));
}

TEST_F(ToolTest, SolveTakesTheGoalFromTheWordingAndSaysSo)
{
    const QString task = file("t.ltsk", "Налейте 4 л в сосуд B\n8\n5\n3\n");
    // With no --target the goal is read from the wording and announced on standard error, leaving
    // standard output to the steps.
    const Result text = run({"solve", task});
    EXPECT_EQ(text.code, Success) << text.err.toStdString();
    EXPECT_EQ(text.err, "Цель (из текста задания): 4 л в сосуде B\n");
    // Index 1 is vessel B, as the wording asks.
    EXPECT_EQ(replay({8, 5, 3}, {0, 0, 0}, text.outLines())[1], 4);

    const QJsonObject json = run({"solve", task, "--json"}).object();
    EXPECT_EQ(json.value("goal").toString(), "4 л в сосуде B");
    EXPECT_EQ(json.value("goalFromTask").toBool(), true);

    // A goal on the command line wins, and needs no word.
    const Result given = run({"solve", task, "--target", "2"});
    EXPECT_THAT(given.err, IsEmpty());

    // No goal in the wording and none given is a usage failure, and the message offers both ways
    // to set one.
    const Result none = run({"solve", file("none.ltsk", "Задача про сосуды\n8\n5\n3\n")});
    EXPECT_EQ(none.code, UsageFailure);
    EXPECT_THAT(none.err, HasText("в тексте задания цель не прочитана; задайте её: --target N или --state a,b,c"));
}

TEST_F(ToolTest, SolveReachesAnExactStateFromTheGivenStart)
{
    const QString task = file("t.ltsk", ClassicTask);

    // From full A, reaching exactly {4, 4, 0} takes seven moves, and replay must end at those
    // amounts.
    const Result result = run({"solve", task, "--state", "4,4,0", "--start", "8,0,0"});
    EXPECT_EQ(result.code, Success);
    const QStringList steps = result.outLines();
    EXPECT_EQ(steps.size(), 7);
    EXPECT_EQ(replay({8, 5, 3}, {8, 0, 0}, steps), (Amounts{4, 4, 0}));
}

TEST_F(ToolTest, SolvePutsTheAmountIntoTheNamedVessel)
{
    const QString task = file("t.ltsk", ClassicTask);

    // A lower-case vessel letter is accepted; index 0 is A.
    const Result result = run({"solve", task, "--target", "4", "--vessel", "a"});
    EXPECT_EQ(result.code, Success);
    EXPECT_EQ(replay({8, 5, 3}, {0, 0, 0}, result.outLines())[0], 4);
}

TEST_F(ToolTest, SolveWritesAnAlgorithmFileTheTrainerReadsBack)
{
    const QString task = file("t.ltsk", ClassicTask);
    const QString algorithm = path("answer.lprg");

    // readAlgorithm on the saved file must give exactly the printed lines, so the file and the
    // output hold one solution.
    const Result result = run({"solve", task, "--target", "4", "--output", algorithm});
    EXPECT_EQ(result.code, Success);
    std::vector<std::string> printed;
    for (const QString& line : result.outLines())
        printed.push_back(line.toStdString());
    EXPECT_EQ(readAlgorithm(readWholeFile(algorithm)), printed);
}

// 2000 and 1999 litres: half of 2000 takes about two thousand moves, printed as they come.
TEST_F(ToolTest, SolvePrintsALongSolutionTheSameInEveryForm)
{
    const QString task = file("t.ltsk", "Долгое решение\n2000\n1999\n");
    const QString algorithm = path("answer.lprg");

    const Result text = run({"solve", task, "--target", "1000", "--output", algorithm});
    EXPECT_EQ(text.code, Success);
    const QStringList steps = text.outLines();
    EXPECT_GT(steps.size(), 1000);
    EXPECT_THAT(replay({2000, 1999, 0}, {0, 0, 0}, steps), ::testing::Contains(1000));
    // The saved file is the steps joined by CRLF with one after the last, the line ending the
    // algorithm files above use.
    EXPECT_EQ(QString::fromStdString(readWholeFile(algorithm)), steps.join("\r\n") + "\r\n");

    const Result json = run({"solve", task, "--target", "1000", "--json"});
    // moves must equal the number of printed lines, and the steps the text ones.
    EXPECT_EQ(json.object(), (QJsonObject{{"ok", true}, {"moves", steps.size()}, {"goal", "1000 л в любом сосуде"},
                                 {"goalFromTask", false}, {"steps", QJsonArray::fromStringList(steps)}}));
}

// --count: the fewest moves alone, searched for three vessels and worked out for two
// however large: near the ends of its cycle 33000000 and 32999999 take as many moves
// as 41 and 40 do (a plain search of those gives 6 to 2 litres from empty, 8 to 38 from full).
struct Count {
    const char* name;
    // Points at one of the task constants, which live as long as the parameters.
    const QByteArray* task;
    // Goal arguments appended to each command line.
    QStringList goal;
    // qint64 so it builds the QJsonValue compared with the JSON moves.
    qint64 moves;
};

void PrintTo(const Count& count, std::ostream* os)
{
    *os << count.name;
}

// Capacities differ by 1 and share no factor above 1, so every whole amount up to the larger is
// reachable.
const QByteArray HugeTwoVesselTask = "Огромные сосуды\n33000000\n32999999\n";

class SolveCountTest : public ToolTest, public ::testing::WithParamInterface<Count> {};

TEST_P(SolveCountTest, PrintsTheFewestMovesAlone)
{
    const Count& param = GetParam();
    const QString task = file("t.ltsk", *param.task);

    // Three views of one count: text prints only the number, JSON has ok and moves but no steps,
    // and the ordinary solve prints exactly that many steps.
    const Result text = run(QStringList{"solve", task, "--count"} + param.goal);
    EXPECT_EQ(text.code, Success) << text.err.toStdString();
    EXPECT_EQ(text.out, QString::number(param.moves) + "\n");

    const QJsonObject json = run(QStringList{"solve", task, "--count", "--json"} + param.goal).object();
    EXPECT_EQ(json.value("ok"), QJsonValue(true));
    EXPECT_EQ(json.value("moves"), QJsonValue(param.moves));
    EXPECT_FALSE(json.contains("steps"));

    const Result moves = run(QStringList{"solve", task} + param.goal);
    EXPECT_EQ(moves.outLines().size(), param.moves);
}

// HugeTwoVessels to 2 l: fill A (33000000), pour into B leaving 1 in A, empty B, pour the 1 into
// B, fill A, pour until B is full, which takes 32999998 and leaves 2 in A: six moves, as 41 and 40
// take.
INSTANTIATE_TEST_SUITE_P(Tasks, SolveCountTest,
    ::testing::Values(Count{"ThreeVessels", &ClassicTask, {"--target", "4"}, 6},
        Count{"ThreeVesselsExactState", &ClassicTask, {"--state", "4,4,0", "--start", "8,0,0"}, 7},
        Count{"TwoVessels", &TwoVesselTask, {"--target", "6", "--vessel", "A"}, 8},
        Count{"HugeTwoVessels", &HugeTwoVesselTask, {"--target", "2"}, 6},
        Count{"HugeTwoVesselsFromBothFull", &HugeTwoVesselTask, {"--target", "32999997", "--start", "33000000,32999999,0"}, 8}),
    [](const ::testing::TestParamInfo<Count>& info) { return std::string(info.param.name); });

TEST_F(ToolTest, SolveWorksOutAHugeTwoVesselTaskWithoutSearching)
{
    const QString task = file("t.ltsk", HugeTwoVesselTask);
    const QString algorithm = path("answer.lprg");

    // The huge task's solution must still replay to 2 l and match the saved file exactly, as for
    // small tasks.
    const Result result = run({"solve", task, "--target", "2", "--output", algorithm});
    EXPECT_EQ(result.code, Success) << result.err.toStdString();
    const QStringList steps = result.outLines();
    EXPECT_THAT(replay({33'000'000, 32'999'999, 0}, {0, 0, 0}, steps), ::testing::Contains(2));
    EXPECT_EQ(QString::fromStdString(readWholeFile(algorithm)), steps.join("\r\n") + "\r\n");
}

// Items written one by one read back as the same strings, whatever they hold.
TEST(ToolOutputTest, AListWrittenItemByItemIsOneJsonObject)
{
    // Each item must survive JSON escaping: quotes, backslash, control characters, an empty string
    // and a leading byte order mark.
    const QStringList items{"A->B", "Наполни C", "кавычка \" и \\ косая", "\t\r\n\x01\x1f конец", "",
        QString(QChar(0xfeff)) + "метка"};
    QString out;
    QString err;
    {
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        // The streams live in an inner block; QTextStream flushes on destruction, so out and err
        // are complete before they are read.
        ToolOutput output(outStream, errStream);
        output.setJson(true);
        // The given fields come first, then an array named steps that listItem extends one element
        // at a time until endList closes it.
        output.beginList({{"moves", 5}, {"ok", true}}, "steps");
        for (const QString& item : items)
            output.listItem(item);
        output.endList();
    }
    const QJsonObject expected{{"moves", 5}, {"ok", true}, {"steps", QJsonArray::fromStringList(items)}};
    // Parsing through Result::object proves the pieces form one valid object on a single line.
    EXPECT_EQ((Result{Success, out, err}.object()), expected);
    // The list closes the object, and one newline ends the line.
    EXPECT_TRUE(out.endsWith("]}\n"));
    EXPECT_THAT(err, IsEmpty());
}

// code is Unreachable where the search finds no way, and Failed where the input is refused before
// any search, as the cases below show.
struct Unsolvable {
    const QByteArray* task;
    QStringList goal;
    int code;
    const char* reason;
};

void PrintTo(const Unsolvable& unsolvable, std::ostream* os)
{
    *os << unsolvable.goal.join(' ').toStdString();
}

class SolveUnsolvableTest : public ToolTest, public ::testing::WithParamInterface<Unsolvable> {};

TEST_P(SolveUnsolvableTest, GivesTheSolversReason)
{
    const Unsolvable& param = GetParam();
    const QString task = file("t.ltsk", *param.task);

    const Result text = run(QStringList{"solve", task} + param.goal);
    EXPECT_EQ(text.code, param.code);
    EXPECT_THAT(text.out, IsEmpty());
    EXPECT_THAT(text.err, HasText(param.reason));

    const Result json = run(QStringList{"solve", task, "--json"} + param.goal);
    EXPECT_EQ(json.code, param.code);
    const QJsonObject object = json.object();
    // keys() comes sorted, so this demands ok and reason and nothing else.
    EXPECT_EQ(object.keys(), (QStringList{"ok", "reason"}));
    EXPECT_EQ(object.value("ok"), QJsonValue(false));
    EXPECT_THAT(object.value("reason").toString(), HasText(param.reason));
}

// EvenTask's 6, 4, 2 keep every amount even, so 3 is out; C holds only 3, so 4 cannot go there; a
// start of 9 exceeds A's 8.
INSTANTIATE_TEST_SUITE_P(Goals, SolveUnsolvableTest,
    ::testing::Values(Unsolvable{&EvenTask, {"--target", "3"}, Unreachable, "не кратно 2"},
        Unsolvable{&ClassicTask, {"--target", "4", "--vessel", "C"}, Unreachable, "помещается только 3"},
        Unsolvable{&ClassicTask, {"--state", "4,4,1", "--start", "8,0,0"}, Unreachable, "не достичь"},
        // The search never runs for these: they are not "unreachable".
        Unsolvable{&ClassicTask, {"--target", "4", "--start", "9,0,0"}, Failed, "от 0 до 8"},
        Unsolvable{&TwoVesselTask, {"--target", "2", "--vessel", "C"}, Failed, "нет"}));

// ---- run --------------------------------------------------------------------------

TEST_F(ToolTest, RunShowsEveryStepWithTheAmountsAfterIt)
{
    const QString task = file("t.ltsk", ClassicTask);
    const QString algorithm = file("a.lprg", "Наполни B\r\nB->C\r\n");

    const Result json = run({"run", "--json", task, algorithm});
    EXPECT_EQ(json.code, Success);
    // Filling B gives 0, 5, 0; pouring B into C moves 3 l, all the room in C, giving 0, 2, 3.
    EXPECT_EQ(json.object(),
        (QJsonObject{{"ok", true},
            {"steps", QJsonArray{QJsonObject{{"line", 1}, {"command", "Наполни B"}, {"state", QJsonArray{0, 5, 0}}},
                          QJsonObject{{"line", 2}, {"command", "B->C"}, {"state", QJsonArray{0, 2, 3}}}}}}));

    const Result text = run({"run", task, algorithm});
    EXPECT_EQ(text.code, Success);
    EXPECT_THAT(text.out, HasText("1. Наполни B: A 0, B 5, C 0"));
    EXPECT_THAT(text.out, HasText("2. B->C: A 0, B 2, C 3"));
}

TEST_F(ToolTest, RunStartsFromTheGivenAmounts)
{
    const QString task = file("t.ltsk", ClassicTask);
    const QString algorithm = file("a.lprg", "A->B\r\n");

    const Result result = run({"run", "--json", task, algorithm, "--start", "8,0,0"});
    const QJsonArray steps = result.object().value("steps").toArray();
    ASSERT_EQ(steps.size(), 1);
    // From 8, 0, 0, A->B moves 5 l, B's capacity, leaving 3, 5, 0.
    EXPECT_EQ(steps[0].toObject().value("state").toArray(), (QJsonArray{3, 5, 0}));
}

// The start must fit the vessels before a replay begins, and run says why exactly as solve does.
TEST_F(ToolTest, RunRefusesAStartOutsideTheCapacitiesAsSolveDoes)
{
    const QString task = file("t.ltsk", "Отмерьте 1 литр\n4\n3\n2\n");
    const QString algorithm = file("a.lprg", "A->B\r\n");
    // Three ways out of range for capacities 4, 3, 2: every amount above capacity, amounts at the
    // int maximum, and a negative amount.
    for (const char* start : {"9,9,9", "2147483647,2147483647,0", "0,0,-1"}) {
        SCOPED_TRACE(start);
        const Result solved = run({"solve", task, "--target", "1", "--start", start});
        const Result ran = run({"run", task, algorithm, "--start", start});
        EXPECT_EQ(ran.code, Failed);
        // run must match solve in exit code and in standard error byte for byte, and below in the
        // JSON object as well.
        EXPECT_EQ(ran.code, solved.code);
        EXPECT_THAT(ran.out, IsEmpty());
        EXPECT_THAT(ran.err, HasText("а должно быть от 0 до"));
        EXPECT_EQ(ran.err, solved.err);

        const Result json = run({"run", "--json", task, algorithm, "--start", start});
        EXPECT_EQ(json.object(), run({"solve", "--json", task, "--target", "1", "--start", start}).object());
    }
}

struct Stop {
    const QByteArray* task;
    QByteArray algorithm;
    // 1-based line where the replay stops; every line before it has run.
    int line;
    const char* message;
};

void PrintTo(const Stop& stop, std::ostream* os)
{
    *os << stop.message;
}

class RunStopTest : public ToolTest, public ::testing::WithParamInterface<Stop> {};

TEST_P(RunStopTest, NamesTheLineAndDoesNothingAfterIt)
{
    const Stop& param = GetParam();
    const QString task = file("t.ltsk", *param.task);
    const QString algorithm = file("a.lprg", param.algorithm);

    const Result json = run({"run", "--json", task, algorithm});
    EXPECT_EQ(json.code, Failed);
    const QJsonObject object = json.object();
    EXPECT_EQ(object.value("ok"), QJsonValue(false));
    EXPECT_EQ(object.value("line").toInt(), param.line);
    EXPECT_THAT(object.value("error").toString(), HasText(param.message));
    // steps holds line - 1 entries: everything before the stop, nothing after it.
    EXPECT_EQ(object.value("steps").toArray().size(), param.line - 1);

    const Result text = run({"run", task, algorithm});
    EXPECT_EQ(text.code, Failed);
    EXPECT_THAT(text.err, HasText(param.message));
    // The start line and the steps before the stop.
    EXPECT_EQ(text.outLines().size(), param.line);
}

INSTANTIATE_TEST_SUITE_P(Lines, RunStopTest,
    ::testing::Values(Stop{&ClassicTask, "Наполни A\nA->B\nНалей A\nB->C\n", 3, "Строка 3 «Налей A»: не команда"},
        Stop{&ClassicTask, "\n", 1, "Строка 1 «»: не команда"},
        Stop{&TwoVesselTask, "Наполни A\nA->C\nA->B\n", 2, "Строка 2 «A->C»: Не могу"}));

// ---- files the commands cannot use --------------------------------------------------

struct FileFailure {
    QStringList arguments;  // "%1" stands for the folder of the test's files
    const char* message;
};

void PrintTo(const FileFailure& failure, std::ostream* os)
{
    *os << failure.arguments.join(' ').toStdString();
}

class FileFailureTest : public ToolTest, public ::testing::WithParamInterface<FileFailure> {};

TEST_P(FileFailureTest, EndsWithStatusOneAndTheReason)
{
    file("t.ltsk", ClassicTask);
    file("a.lprg", "A->B\r\n");
    file("bad.ltsk", "x\n1\n2\n3\n4\n");
    QStringList arguments;
    // Copying into a QString lets replace work without changing the parameter.
    for (const QString& argument : GetParam().arguments)
        arguments << QString(argument).replace("%1", dir_.path());

    const Result result = run(arguments);
    EXPECT_EQ(result.code, Failed);
    EXPECT_THAT(result.out, IsEmpty());
    EXPECT_THAT(result.err, HasText(GetParam().message));
}

// --output pointing at the folder cannot be saved, and run given the folder as its task reports it
// as a folder.
INSTANTIATE_TEST_SUITE_P(Commands, FileFailureTest,
    ::testing::Values(FileFailure{{"solve", "%1/none.ltsk", "--target", "4"}, "Не удалось прочитать файл"},
        FileFailure{{"solve", "%1/bad.ltsk", "--target", "4"}, "строка 5: больше трёх вместимостей"},
        FileFailure{{"solve", "%1/t.ltsk", "--target", "4", "--output", "%1"}, "Не удалось сохранить файл"},
        FileFailure{{"run", "%1/t.ltsk", "%1/none.lprg"}, "Не удалось прочитать файл"},
        FileFailure{{"run", "%1", "%1/a.lprg"}, "это папка"}));

// ---- the command line ----------------------------------------------------------------

struct Usage {
    QStringList arguments;
    const char* message;
};

void PrintTo(const Usage& usage, std::ostream* os)
{
    *os << "[" << usage.arguments.join(' ').toStdString() << "]";
}

class UsageTest : public ToolTest, public ::testing::WithParamInterface<Usage> {};

// The files named here do not exist: the command line is checked before any file is read.
TEST_P(UsageTest, IsRefusedWithStatus64OnStandardError)
{
    const Result result = run(GetParam().arguments);
    EXPECT_EQ(result.code, UsageFailure);
    EXPECT_THAT(result.out, IsEmpty());
    EXPECT_THAT(result.err, HasText(GetParam().message));
}

// Number parsing refuses "0x4", " 4" and "2147483648", one above the int maximum; zero and
// negatives are refused as not positive, and a flag such as --json takes no value.
INSTANTIATE_TEST_SUITE_P(Mistakes, UsageTest,
    ::testing::Values(Usage{{}, "не указана команда"},
        Usage{{"solver"}, "неизвестная команда «solver»"},
        Usage{{"check"}, "не хватает аргументов"},
        Usage{{"solve", "--target", "4"}, "не хватает аргументов"},
        Usage{{"run", "t.ltsk", "a.lprg", "b.lprg"}, "лишний аргумент «b.lprg»"},
        Usage{{"solve", "t.ltsk", "--target", "4", "--target", "5"}, "--target задан несколько раз (4, 5); нужен один"},
        Usage{{"run", "t.ltsk", "a.lprg", "--start", "0,0,0", "--start", "1,0,0"}, "--start задан несколько раз"},
        Usage{{"check", ""}, "пустое имя файла в аргументе 1"},
        Usage{{"run", "t.ltsk", ""}, "пустое имя файла в аргументе 2"},
        Usage{{"solve", "t.ltsk", "--target", "4", "--state", "4,4,0"}, "либо --target, либо --state"},
        Usage{{"solve", "t.ltsk", "--state", "4,4,0", "--vessel", "A"}, "--vessel уточняет только --target"},
        Usage{{"solve", "t.ltsk", "--target", "4", "--vessel", "D"}, "сосуда «D» нет"},
        Usage{{"solve", "t.ltsk", "--target", "0x4"}, "«0x4» — не целое десятичное число"},
        Usage{{"solve", "t.ltsk", "--target", " 4"}, "не целое десятичное число"},
        Usage{{"solve", "t.ltsk", "--target", "2147483648"}, "вне пределов"},
        Usage{{"solve", "t.ltsk", "--target", "-1"}, "--target: нужно положительное число, дано «-1»"},
        Usage{{"solve", "t.ltsk", "--target", "0", "--vessel", "A"}, "--target: нужно положительное число, дано «0»"},
        Usage{{"solve", "t.ltsk", "--state", "4,4"}, "нужны три числа"},
        Usage{{"solve", "t.ltsk", "--state", "4,4,0,0"}, "нужны три числа"},
        Usage{{"run", "t.ltsk", "a.lprg", "--start", "1,,2"}, "«» — не целое десятичное число"},
        Usage{{"solve", "t.ltsk", "--target"}, "после «--target» нужно значение"},
        Usage{{"solve", "t.ltsk", "--json", "--target", "4", "--depth", "3"}, "неизвестный параметр «depth»"},
        Usage{{"check", "--json=yes", "t.ltsk"}, "не бывает значения"}));

TEST_F(ToolTest, HelpIsGivenWithoutOtherArguments)
{
    // Help needs no files; the general text lists each command with two spaces before it and one
    // after.
    const Result general = run({"--help"});
    EXPECT_EQ(general.code, Success);
    for (const char* command : {"check", "solve", "run"})
        EXPECT_THAT(general.out, HasText(QStringLiteral("  %1 ").arg(command)));

    const Result solve = run({"solve", "--help"});
    EXPECT_EQ(solve.code, Success);
    EXPECT_THAT(solve.out, HasText("--target N"));
    EXPECT_THAT(solve.out, HasText("--output ФАЙЛ"));
}

// ---- the program itself --------------------------------------------------------------

TEST_F(ToolTest, TheBuiltProgramAnswersOnItsStandardStreams)
{
    const QString task = file("t.ltsk", ClassicTask);

    QProcess check;
    // LITRION_TOOL_PATH names the built program, run as a real process with real standard streams.
    check.start(LITRION_TOOL_PATH, {"check", "--json", task});
    // waitForFinished returns false after 60 seconds, and the ASSERT then ends the test before any
    // output is read.
    ASSERT_TRUE(check.waitForFinished(60000));
    EXPECT_EQ(check.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(check.exitCode(), Success);
    const QJsonObject object = QJsonDocument::fromJson(check.readAllStandardOutput()).object();
    EXPECT_EQ(object.value("task").toString(), "Отмерьте 4 литра");

    QProcess wrong;
    wrong.start(LITRION_TOOL_PATH, {"solve", task, "--depth", "3"});
    ASSERT_TRUE(wrong.waitForFinished(60000));
    // An unknown option gives the usage status from the real executable too.
    EXPECT_EQ(wrong.exitCode(), UsageFailure);
    EXPECT_THAT(QString::fromUtf8(wrong.readAllStandardError()), HasText("неизвестный параметр «depth»"));
}

} // namespace
} // namespace litrion::tool

// InitGoogleMock runs first and removes the flags it recognises from argv, so QCoreApplication
// sees only the remaining arguments.
int main(int argc, char** argv)
{
    ::testing::InitGoogleMock(&argc, argv);
    // Qt's parser texts are translated through the application, as in the program.
    QCoreApplication app(argc, argv);
    // The application keeps only a pointer to an installed translator, so parserTexts must outlive
    // RUN_ALL_TESTS, as this local does.
    litrion::ParserTexts parserTexts;
    QCoreApplication::installTranslator(&parserTexts);
    return RUN_ALL_TESTS();
}
