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

namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

const QString Task = QStringLiteral(LITRION_DATA_DIR "/tasks/07-8-5-3-4.ltsk");  // "Отмерьте 4 л", 8, 5, 3
const QString Answers = QStringLiteral(LITRION_DATA_DIR "/answers");

struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

Outcome grade(QStringList arguments)
{
    QProcess tool;
    tool.start(QStringLiteral(LITRION_TOOL_PATH), QStringList{QStringLiteral("grade")} + arguments);
    EXPECT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    return {tool.exitCode(), tool.readAllStandardOutput().toStdString(), tool.readAllStandardError().toStdString()};
}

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

    QTemporaryDir dir_;
};

TEST_F(GradeTool, TableForTheTerminalMarksEachAnswerAndTheClass)
{
    const Outcome run = grade({Task, Answers});
    EXPECT_EQ(run.code, 1) << "not every answer solves the task";
    EXPECT_THAT(run.err, IsEmpty());
    EXPECT_THAT(run.out, StartsWith("Цель (из текста задания): 4 л в любом сосуде\nФайл "));
    EXPECT_THAT(run.out, HasSubstr("ivanova.lprg  решено     7               8      6           2\n"));
    EXPECT_THAT(run.out, HasSubstr("petrov.lprg   не решено                  5      6                   A 6, B 0, C 2  2\n"));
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
    ASSERT_EQ(all.size(), 4u) << run.out;
    EXPECT_EQ(all[0].value("verdict").toString(), "решено");
    EXPECT_EQ(all[0].value("goalLine").toInt(), 7);
    EXPECT_EQ(all[0].value("extra").toInt(), 2);
    EXPECT_EQ(all[1].value("verdict").toString(), "не решено");
    EXPECT_EQ(all[1].value("stillNeeded").toInt(), 2);
    EXPECT_EQ(all[2].value("verdict").toString(), "ошибка");
    EXPECT_EQ(all[2].value("errorLine").toInt(), 3);
    EXPECT_EQ(all[2].value("text").toString(), "Вылей В");
    EXPECT_EQ(all[3], (QJsonObject{{"goal", "4 л в любом сосуде"}, {"files", 3}, {"solved", 1}, {"notSolved", 1},
                          {"errors", 1}, {"summary", "Решено 1 из 3, не решено 1, с ошибкой 1."}}));
}

TEST_F(GradeTool, CsvIsForARussianSpreadsheet)
{
    const QString odd = file("a;b.lprg", "Наполни A\r\n\"x\"\r\n");
    const Outcome run = grade({Task, Answers + "/ivanova.lprg", odd, "--csv"});
    EXPECT_EQ(run.code, 1);
    EXPECT_THAT(run.out, StartsWith("\xEF\xBB\xBF" "Файл;Итог;Цель на строке;Ходов;Наименьшее;Лишних;В конце;"
                                    "Ещё нужно;Строка ошибки;Текст строки;Причина\n"));
    EXPECT_THAT(run.out, HasSubstr("ivanova.lprg;решено;7;8;6;2;;;;;\n"));
    // Separators and quotes inside a field are quoted.
    EXPECT_THAT(run.out, HasSubstr("a;b.lprg\";ошибка;;1;6;;;;2;\"\"\"x\"\"\";не команда\n"));
    EXPECT_THAT(run.out, HasSubstr("\nИтого;Решено 1 из 2, не решено 0, с ошибкой 1."));
}

TEST_F(GradeTool, CsvKeepsAPupilsFormulaAsText)
{
    const QString formula = file("formula.lprg", "=1+2\r\n");
    const QString dash = file("dash.lprg", "->B\r\n");
    const Outcome run = grade({Task, formula, dash, "--csv"});
    EXPECT_THAT(run.out, HasSubstr(";1;'=1+2;не команда\n"));
    EXPECT_THAT(run.out, HasSubstr(";1;'->B;не команда\n"));
}

TEST_F(GradeTool, UnreadableFilesAndEmptyFoldersAreErrorRows)
{
    QDir(dir_.path()).mkdir("empty");
    const Outcome run = grade({Task, dir_.filePath("empty"), dir_.filePath("missing.lprg"), "--json"});
    EXPECT_EQ(run.code, 1);
    const std::vector<QJsonObject> all = objects(run.out);
    ASSERT_EQ(all.size(), 3u) << run.out;
    EXPECT_EQ(all[0].value("reason").toString(), "в папке нет алгоритмов (.lprg)");
    EXPECT_EQ(all[1].value("verdict").toString(), "ошибка");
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
    };
    for (const QStringList& arguments : wrong) {
        const Outcome run = grade(arguments);
        EXPECT_EQ(run.code, 64) << arguments.join(' ').toStdString();
        EXPECT_THAT(run.out, IsEmpty());
        EXPECT_THAT(run.err, HasSubstr("litrion-tool grade --help"));
    }
    EXPECT_THAT(grade({noGoal, Answers}).err, HasSubstr("цель не прочитана"));
}

TEST_F(GradeTool, ATaskThatDoesNotReadSaysWhy)
{
    const QString bad = file("bad.ltsk", "Отмерьте 4 л\n8\n5 \n");
    const Outcome run = grade({bad, Answers});
    EXPECT_EQ(run.code, 1);
    EXPECT_THAT(run.err, HasSubstr("строка 3 «5 »: после числа стоят лишние символы"));
}

} // namespace
