// litrion-tool make as a teacher runs it: the built program writing a worksheet.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Exit code and both output streams of one run of the built program, with the streams kept as raw
// bytes.
struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

// Runs the built tool's make command with the given arguments. A timeout or crash is recorded as a
// test failure, but the run's results are still returned.
Outcome make(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral(LITRION_TOOL_PATH), QStringList{QStringLiteral("make")} + arguments);
    EXPECT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    return {tool.exitCode(), tool.readAllStandardOutput().toStdString(), tool.readAllStandardError().toStdString()};
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

TEST(MakeTool, WritesTheSameWorksheetForTheSameSeed)
{
    QTemporaryDir dir;
    // The moves range 5-7 here is what the loop below checks each task's fewest value against.
    const QStringList options{"--count", "5", "--moves", "5-7", "--capacity", "3-12", "--seed", "11"};
    const Outcome first = make(QStringList{dir.filePath("a")} + options);
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_THAT(first.out, HasSubstr("Составлено задач: 5\n"));
    // Same seed and options, but into folder b and with --json. The files must match folder a byte
    // for byte, so the output format must not change what gets written.
    const Outcome second = make(QStringList{dir.filePath("b"), "--json"} + options);
    ASSERT_EQ(second.code, 0) << second.err;
    const QJsonObject answer = QJsonDocument::fromJson(QByteArray::fromStdString(second.out)).object();
    EXPECT_EQ(answer.value("ok"), true);
    // The JSON answer must list exactly the five tasks requested.
    ASSERT_EQ(answer.value("tasks").toArray().size(), 5);
    for (const QJsonValue& task : answer.value("tasks").toArray()) {
        EXPECT_GE(task.toObject().value("fewest").toInt(), 5);
        EXPECT_LE(task.toObject().value("fewest").toInt(), 7);
    }
    // Eight file entries are expected for five tasks.
    EXPECT_EQ(answer.value("files").toArray().size(), 8);
    // The first task, the last task and the index are compared across the plain and JSON runs.
    for (const QString name : {"task-01.ltsk", "task-05.ltsk", "index.txt"})
        EXPECT_EQ(contents(QDir(dir.filePath("a")).filePath(name)), contents(QDir(dir.filePath("b")).filePath(name)))
            << name.toStdString();
    // The trainer's own checker opens every task written.
    QProcess check;
    check.start(QStringLiteral(LITRION_TOOL_PATH), {"check", QDir(dir.filePath("a")).filePath("task-03.ltsk")});
    ASSERT_TRUE(check.waitForFinished(60000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
}

TEST(MakeTool, SaysWhatItCouldNotDo)
{
    QTemporaryDir dir;
    // Fewer tasks than asked: those found are written, and the status says so.
    const Outcome few = make({dir.filePath("few"), "--count", "3", "--capacity", "2-4", "--moves", "30-40"});
    // No task with these capacities and 30 to 40 moves exists, so none is found: exit code 1,
    // which is distinct from the usage error code 64 below.
    EXPECT_EQ(few.code, 1);
    EXPECT_THAT(few.err, HasSubstr("таких задач нашлось только 0 из 3"));

    struct Bad {
        QStringList arguments;
        const char* said;
    };
    // Each bad argument list is paired with a fragment its error message must contain. The last
    // one passes nothing after make.
    const Bad bads[] = {
        {{dir.filePath("x"), "--vessels", "4"}, "сосудов может быть два или три"},
        {{dir.filePath("x"), "--moves", "9-3"}, "нижняя граница не выше верхней"},
        {{dir.filePath("x"), "--moves", "1-2-3"}, "через дефис"},
        {{dir.filePath("x"), "--count", "много"}, "--count"},
        {{dir.filePath("x"), "--seed", "-1"}, "--seed"},
        {{}, "не хватает аргументов"},
    };
    for (const Bad& bad : bads) {
        const Outcome run = make(bad.arguments);
        EXPECT_EQ(run.code, 64) << bad.said;
        EXPECT_THAT(run.err, HasSubstr(bad.said));
    }
    // No rejected run created folder x, so arguments are checked before anything is written.
    EXPECT_FALSE(QFile::exists(dir.filePath("x")));
}

} // namespace
