// The class report as a teacher saves it: a class graded in-process, then its CSV,
// workbook and PDF read back as a spreadsheet or a viewer reads them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include "ClassPicture.h"
#include "ClassReport.h"
#include "FileIO.h"
#include "ReportFiles.h"
#include "TaskFile.h"

namespace {

using litrion::ClassColumn;
using litrion::ClassReport;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// A wording line, then one capacity per line: 8, 5 and 3. gradeClass receives the goal separately,
// as anyVessel(4).
const QByteArray TaskText = "Отмерьте 4 л\n8\n5\n3\n";
// Starting from empty vessels, the six CRLF-separated moves go B5; B2 C3; A3 C0; B0 C2; B5; B4 C3,
// leaving 4 in B. Pupils' files append lines after them.
const QByteArray Solves = "Наполни B\r\nB->C\r\nC->A\r\nB->C\r\nНаполни B\r\nB->C\r\n";

class Reports : public ::testing::Test {
protected:
    QString file(const QString& name, const QByteArray& bytes)
    {
        // Parent folders are created first, so names such as "6Б/…" work. A failed open is
        // recorded, but the path is still returned.
        const QString path = dir_.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }

    // A class of five: solved with extra moves, not solved, an error, solved with the
    // name under the moves, and a file the folder leaves out.
    ClassReport gradeClass(const litrion::ClassProgress& progress = {}, const std::atomic<bool>* cancel = nullptr)
    {
        const QString klass = dir_.filePath(QStringLiteral("6Б"));
        file("6Б/Иванова.lprg", Solves + "Вылей A\r\n");
        file("6Б/Петров.lprg", "Наполни B\r\nB->C\r\n");
        file("6Б/Романова Катя, 6Б.lprg", "Наполни B\r\nB -> C\r\n");
        file("6Б/Сидоров.lprg", Solves + "Сидоров Петя\r\n");
        file("6Б/заметки.txt", "не алгоритм");
        const QString task = file("задача.ltsk", TaskText);
        // The class folder is the only source of answers. progress and cancel are passed straight
        // through, so the tests can watch grading or stop it.
        return litrion::gradeClass(task, litrion::readTask(TaskText.toStdString()), litrion::SolverGoal::anyVessel(4),
            true, {klass}, progress, cancel);
    }

    // QTemporaryDir removes itself with its contents when the fixture is destroyed, so each test
    // starts from an empty folder.
    QTemporaryDir dir_;
};

// The name drops the .lprg extension but keeps any other, as with "заметки.txt". Throwing makes a
// misspelt name fail the test instead of returning a dangling reference.
const litrion::ClassEntry& entryOf(const ClassReport& report, const QString& name)
{
    for (const litrion::ClassEntry& entry : report.entries)
        if (entry.name() == name)
            return entry;
    throw std::runtime_error("no entry " + name.toStdString());
}

TEST_F(Reports, GradesAFolderAsTheCellsOfOneTable)
{
    const ClassReport report = gradeClass();
    ASSERT_EQ(report.entries.size(), 5u);
    // Four files are marked and the .txt file is skipped, so the counts are out of 4: Иванова and
    // Сидоров solved, Петров not solved, Романова in error.
    EXPECT_EQ(report.summary(), "Решено 2 из 4, не решено 1, с ошибкой 1, пропущено 1.");
    EXPECT_EQ(report.goalLine(), "Цель (из текста задания): 4 л в любом сосуде");
    EXPECT_EQ(report.taskLine(), "Задание: задача.ltsk — Отмерьте 4 л");

    const auto& ivanova = entryOf(report, "Иванова");
    EXPECT_EQ(ClassReport::cell(ivanova, ClassColumn::Verdict), QVariant("решено"));
    // The appended pour-out line adds a seventh move after the six of Solves, which are the fewest
    // possible, so Extra is 7 − 6 = 1.
    EXPECT_EQ(ClassReport::cell(ivanova, ClassColumn::Moves), QVariant(7));
    EXPECT_EQ(ClassReport::cell(ivanova, ClassColumn::Extra), QVariant(1));
    EXPECT_TRUE(ClassReport::cell(ivanova, ClassColumn::Reason).isNull());

    const auto& petrov = entryOf(report, "Петров");
    // Two moves: fill B to 5, then pour into C, whose capacity of 3 leaves 2 in B.
    EXPECT_EQ(ClassReport::cell(petrov, ClassColumn::End), QVariant("A 0, B 2, C 3"));
    // StillNeeded must be an int, so it stays a number in the CSV and the workbook.
    EXPECT_EQ(ClassReport::cell(petrov, ClassColumn::StillNeeded).typeId(), QMetaType::Int);

    const auto& romanova = entryOf(report, "Романова Катя, 6Б");
    EXPECT_EQ(ClassReport::cell(romanova, ClassColumn::ErrorLine), QVariant(2));
    EXPECT_EQ(ClassReport::cell(romanova, ClassColumn::Note), QVariant("похоже на команду «B->C»"));

    const auto& sidorov = entryOf(report, "Сидоров");
    EXPECT_EQ(ClassReport::cell(sidorov, ClassColumn::Verdict), QVariant("решено"));
    // The name line after the goal is kept as error text, yet the verdict stays solved.
    EXPECT_EQ(ClassReport::cell(sidorov, ClassColumn::ErrorText), QVariant("Сидоров Петя"));
    EXPECT_EQ(ClassReport::cell(sidorov, ClassColumn::Note), QVariant("строка 7 после цели — не команда"));

    const auto& notes = entryOf(report, "заметки.txt");
    EXPECT_EQ(ClassReport::cell(notes, ClassColumn::Verdict), QVariant("пропущен"));
    EXPECT_FALSE(ClassReport::cell(notes, ClassColumn::Reason).toString().isEmpty());
}

TEST_F(Reports, GradingSaysHowFarItIsAndStopsWhenAsked)
{
    std::vector<std::pair<std::size_t, std::size_t>> seen;
    // The callback records each (done, total) pair and returns true to go on. total is 4, the
    // marked files, without the skipped one.
    const ClassReport whole = gradeClass([&](std::size_t done, std::size_t total) {
        seen.emplace_back(done, total);
        return true;
    });
    EXPECT_FALSE(whole.cancelled);
    ASSERT_FALSE(seen.empty());
    // The first report comes before any file is graded, and the last after all four.
    EXPECT_EQ(seen.front(), std::make_pair(std::size_t{0}, std::size_t{4}));
    EXPECT_EQ(seen.back(), std::make_pair(std::size_t{4}, std::size_t{4}));

    // Returning false once done reaches 2 stops grading. The report is flagged cancelled and holds
    // only the two finished rows.
    const ClassReport stopped = gradeClass([](std::size_t done, std::size_t) { return done < 2; });
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_FALSE(stopped.allSolved());
    EXPECT_EQ(stopped.rows().size(), 2u);

    const std::atomic<bool> cancel{true};
    // A flag that is already set makes the report come back cancelled.
    EXPECT_TRUE(gradeClass({}, &cancel).cancelled);
}

// Split as a fresh LibreOffice profile splits it: at ";" and at "," alike, quotes kept together.
std::vector<QStringList> splitLikeCalc(const QString& csv)
{
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < csv.size(); ++i) {
        const QChar c = csv[i];
        // Inside quotes, a doubled quote is one literal quote and a single quote closes the field.
        // Separators and newlines there stay part of the text.
        if (quoted) {
            if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ';' || c == ',') {
            row << field;
            field.clear();
        } else if (c == '\n') {
            rows.push_back(row << field);
            row.clear();
            field.clear();
        } else {
            field += c;
        }
    }
    // The last row is pushed even after a final newline, which gives a trailing row holding one
    // empty field.
    rows.push_back(row << field);
    return rows;
}

TEST_F(Reports, CsvKeepsEveryColumnWhereverTheImportSplits)
{
    const ClassReport report = gradeClass();
    const QString path = dir_.filePath("класс.csv");
    litrion::saveClassCsv(report, path);
    const std::string bytes = readWholeFile(path);
    // The file starts with the three-byte UTF-8 byte order mark, then quoted headers separated by
    // semicolons; substr(3) drops the mark before splitting.
    ASSERT_THAT(bytes, StartsWith("\xEF\xBB\xBF\"Файл\";\"Итог\";"));
    const std::vector<QStringList> rows = splitLikeCalc(QString::fromStdString(bytes.substr(3)));
    ASSERT_GE(rows.size(), 6u);
    EXPECT_EQ(rows[0], ClassReport::headers());
    // Row 0 holds the headers, so file row k belongs to entries[k − 1]. Each row must have exactly
    // ClassColumnCount fields with the same text as cell(), where a null cell becomes an empty
    // string.
    for (std::size_t k = 1; k <= report.entries.size(); ++k) {
        ASSERT_EQ(rows[k].size(), litrion::ClassColumnCount) << rows[k].join('|').toStdString();
        for (int column = 0; column < litrion::ClassColumnCount; ++column)
            EXPECT_EQ(rows[k][column], ClassReport::cell(report.entries[k - 1], ClassColumn(column)).toString());
    }
    // Numbers stay bare, so that a spreadsheet takes them as numbers.
    EXPECT_THAT(bytes, HasSubstr("/Иванова.lprg\";\"решено\";6;7;6;1;"));
}

// The workbook as openpyxl reads it: every cell with its type.
QJsonArray workbookCells(const QString& path)
{
    QProcess python;
    // The script prints each cell as null or as [type name, text], which lets the test tell an int
    // from a str.
    python.start(QStringLiteral(LITRION_PYTHON), {QStringLiteral("-c"), QStringLiteral(R"(
import json, sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).active
rows = []
for row in sheet.iter_rows():
    rows.append([None if c.value is None else [type(c.value).__name__, str(c.value)] for c in row])
print(json.dumps(rows))
)"),
                                           path});
    // A timeout or a nonzero exit is only recorded. The output that follows may then parse to an
    // empty array, and the row-count assertion stops the test.
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

TEST_F(Reports, TheWorkbookHoldsNumbersAsNumbers)
{
    if (!litrion::xlsxAvailable())
        GTEST_SKIP() << "built without libxlsxwriter";
    ClassReport report = gradeClass();
    // The report date is fixed so the date cell can be matched by prefix. openpyxl must see a
    // datetime there, not text.
    report.date = QDate(2026, 12, 18);
    const QString path = dir_.filePath("класс.xlsx");
    // A file already at the target path must be replaced by the save.
    file("класс.xlsx", "an old report");
    litrion::saveClassXlsx(report, path);
    const QJsonArray rows = workbookCells(path);
    ASSERT_GE(rows.size(), 12);
    const auto cell = [&](int row, int column) { return rows[row].toArray()[column].toArray(); };
    EXPECT_EQ(cell(0, 0)[1], "Задание");
    EXPECT_EQ(cell(0, 1)[1], "задача.ltsk");
    EXPECT_EQ(cell(1, 1)[1], "Отмерьте 4 л");
    EXPECT_EQ(cell(2, 0)[1], "Цель (из текста задания)");
    EXPECT_EQ(cell(2, 1)[1], "4 л в любом сосуде");
    EXPECT_EQ(cell(3, 1)[0], "datetime");
    EXPECT_THAT(cell(3, 1)[1].toString().toStdString(), StartsWith("2026-12-18"));

    // Rows 0 to 3 hold the task, its wording, the goal and the date, and the headers are on row 5.
    // With five entries, the summary row is 5 + 1 + 5 + 1 = 12.
    const int head = 5;
    for (int column = 0; column < litrion::ClassColumnCount; ++column)
        EXPECT_EQ(cell(head, column)[1], ClassReport::headers()[column]);
    for (std::size_t k = 0; k < report.entries.size(); ++k) {
        const int row = head + 1 + static_cast<int>(k);
        for (int column = 0; column < litrion::ClassColumnCount; ++column) {
            const QVariant expected = ClassReport::cell(report.entries[k], ClassColumn(column));
            const QJsonValue got = rows[row].toArray()[column];
            // A null cell must be empty in the workbook, an int cell must be stored as a number,
            // and anything else as the same string.
            if (expected.isNull())
                EXPECT_TRUE(got.isNull()) << row << ":" << column;
            else if (expected.typeId() == QMetaType::Int)
                EXPECT_EQ(got.toArray()[0], "int") << row << ":" << column;
            else
                EXPECT_EQ(got.toArray(), (QJsonArray{"str", expected.toString()})) << row << ":" << column;
        }
    }
    const int summary = head + 1 + static_cast<int>(report.entries.size()) + 1;
    EXPECT_EQ(cell(summary, 0)[1], "Итого");
    EXPECT_EQ(cell(summary, 1)[1], report.summary());
}

TEST_F(Reports, AFailedSaveLeavesTheOldFileAndSaysWhy)
{
    const ClassReport report = gradeClass();
    // The folder in this path does not exist, so every saver must throw FileError with a readable
    // reason.
    const QString missing = dir_.filePath("нет такой папки/класс");
    using Save = void (*)(const ClassReport&, const QString&);
    // Casting the three savers to one function-pointer type lets one loop run the same check over
    // every format.
    for (Save save : {Save(litrion::saveClassCsv), Save(litrion::saveClassXlsx), Save(litrion::saveClassPdf)}) {
        try {
            save(report, missing);
            ADD_FAILURE() << "saved into a missing folder";
        } catch (const FileError& error) {
            EXPECT_THAT(error.what(), ::testing::AnyOf(HasSubstr("Не удалось сохранить"), HasSubstr("недоступна")));
        }
    }
}

TEST_F(Reports, NeverReplacesTheTaskOrAPupilsWork)
{
    const ClassReport report = gradeClass();
    using Save = void (*)(const ClassReport&, const QString&);
    // The targets are the task file and one pupil's answer. Each save must be refused, and the
    // file's bytes must come out unchanged.
    for (const QString& input : {report.taskPath, report.entries[1].file})
        for (Save save : {Save(litrion::saveClassCsv), Save(litrion::saveClassXlsx), Save(litrion::saveClassPdf)}) {
            const std::string before = readWholeFile(input);
            EXPECT_THROW(save(report, input), FileError) << input.toStdString();
            EXPECT_EQ(readWholeFile(input), before);
        }
}

TEST_F(Reports, ThePdfIsAWholeDocument)
{
    const QString path = dir_.filePath("класс.pdf");
    litrion::saveClassPdf(gradeClass(), path);
    const std::string bytes = readWholeFile(path);
    EXPECT_THAT(bytes, StartsWith("%PDF-"));
    // The end-of-file marker must lie within the last 8 bytes, which catches a truncated write.
    EXPECT_THAT(bytes.substr(bytes.size() - 8), HasSubstr("%%EOF"));
}

// The picture: each pupil's bar in the colour of the verdict, and no other colour on its line.
TEST_F(Reports, ThePictureColoursEachPupilByVerdict)
{
    const ClassReport report = gradeClass();
    for (const litrion::ClassEntry& entry : report.entries) {
        // A skipped entry has no verdict colour to check.
        if (!entry.marked())
            continue;
        SCOPED_TRACE(entry.name().toStdString());
        // A one-entry copy is painted, so the top of the picture can only be this pupil's bar.
        ClassReport one = report;
        one.entries = {entry};
        QImage image(600, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            litrion::paintClassPicture(painter, image.rect(), one);
        }
        // The pupil's line is the first, above the legend.
        QList<QRgb> colours;
        // Collects every distinct colour in the top 20 pixel rows.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (!colours.contains(image.pixel(x, y)))
                    colours << image.pixel(x, y);
        for (litrion::GradeRow::Verdict verdict :
            {litrion::GradeRow::Verdict::Solved, litrion::GradeRow::Verdict::NotSolved, litrion::GradeRow::Verdict::Error}) {
            // verdictColor takes a whole entry, so a blank one with only the verdict set is used
            // to get each verdict's colour.
            litrion::ClassEntry sample;
            sample.row.verdict = verdict;
            // A verdict's colour must appear exactly when it is this pupil's verdict.
            EXPECT_EQ(colours.contains(litrion::verdictColor(sample).rgb()), verdict == entry.row.verdict);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The platform is chosen when the application object is built, so this must come first. It
    // lets painting and PDF output run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The report code paints and lays out text, which needs a QGuiApplication to exist.
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
