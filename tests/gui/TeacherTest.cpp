// The teacher's windows: checking a class, looking at one pupil's work, a new task, a worksheet.
#include <QAbstractItemModel>
#include <cstdlib>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QUrl>

#include "ClassCheckWindow.h"
#include "AlgorithmFile.h"
#include "GoalWording.h"
#include "StateMapCanvas.h"
#include "StateMapWindow.h"
#include "TaskEditorWindow.h"
#include "TaskFile.h"
#include "TeacherDesk.h"
#include "WindowFixture.h"
#include "WorksheetDialog.h"

namespace {

using litrion::ClassColumn;
using litrion::SolverGoal;

const std::string Task = "Отмерьте 4 л\n8\n5\n3\n";

// A class of pupils' files on the task above, and a file that is not an algorithm.
struct ClassFolder {
    ClassFolder(const TempFiles& files, const std::string& taskText = Task, const QString& dir = QStringLiteral("class"))
    {
        QDir().mkpath(files.path(dir));
        // The plain class's task is "task.ltsk"; another's is named after its folder.
        task = files.write((dir == QStringLiteral("class") ? QStringLiteral("task") : dir) + QStringLiteral(".ltsk"), taskText);
        folder = files.path(dir);
        const auto pupil = [&](const char* name, const std::string& lines) {
            files.write(QStringLiteral("%1/%2").arg(dir, QString::fromUtf8(name)), lines);
        };
        pupil("Иванов.lprg", "Наполни B\nB->C\nC->A\nB->C\nНаполни B\nB->C\n");
        pupil("Петров.lprg", "Наполни A\nA->B\n");
        pupil("Сидоров.lprg", "Наполни B\nпей\nB->C\n");
        // Solved with many moves to spare, so that moves sort as numbers: 12 after 6.
        pupil("Смирнов.lprg", "Наполни A\nВылей A\nНаполни A\nВылей A\nНаполни A\nВылей A\n"
                              "Наполни B\nB->C\nC->A\nB->C\nНаполни B\nB->C\n");
        pupil("Кузнецова.lprg", "");
        pupil("notes.txt", "не работа\n");
    }
    QString task;
    QString folder;
};

class Teacher : public WindowFixture {
protected:
    ClassCheckWindow& checkClass(const ClassFolder& folder)
    {
        form.teacher().openClassCheck(folder.task, {folder.folder});
        ClassCheckWindow& window = form.teacher().classCheck();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window.grading() && window.graded(); }, 20000));
        return window;
    }

    // The rows as the table shows them, in its order: one list of cells a row.
    static std::vector<QVariantList> shownRows(const ClassCheckWindow& window)
    {
        const QAbstractItemModel& model = *window.table()->model();
        std::vector<QVariantList> rows;
        for (int row = 0; row < model.rowCount(); ++row) {
            QVariantList cells;
            for (int column = 0; column < model.columnCount(); ++column)
                cells << model.index(row, column).data();
            rows.push_back(cells);
        }
        return rows;
    }

    static QString cellText(const QVariantList& row, ClassColumn column)
    {
        return row[static_cast<int>(column)].toString();
    }

    // Marks the folder in the window and with `litrion-tool grade --json` and compares.
    void expectTheToolsRows(const ClassFolder& folder);

    ClassFolder folder{files};
};

// The teacher's items follow the file menu's own, which stay first.
TEST_F(Teacher, ItemsFollowTheFileMenusOwn)
{
    QMenu* file = form.menuBar()->actions().constFirst()->menu();
    QStringList items;
    for (QAction* item : file->actions())
        items << (item->isSeparator() ? QStringLiteral("-") : item->text());
    EXPECT_EQ(items.mid(0, 2), (QStringList{"Загрузить задание", "Сохранить алгоритм"}));
    EXPECT_EQ(items.mid(items.size() - 7), (QStringList{"-", "Проверка работ…", "Следующая работа", "Предыдущая работа",
                                               "-", "Новая задача…", "Сборник задач…"}));
    EXPECT_FALSE(action("NextWorkAction")->isEnabled()) << "no class yet";
}

// The same class marked in the window and by the tool gives the same rows, cell by cell: on
// a plain task, and on tasks whose wording names a vessel by its size or takes the tap away.
TEST_F(Teacher, TheWindowShowsTheRowsTheToolReports)
{
    expectTheToolsRows(folder);
    expectTheToolsRows(ClassFolder(files, "Налейте 4 л в пятилитровую банку\n8\n5\n3\n", QStringLiteral("sized")));
    expectTheToolsRows(ClassFolder(files,
        "Разделите поровну 8 л кваса из восьмилитрового сосуда с помощью пустых сосудов на 5 и 3 л\n8\n5\n3\n",
        QStringLiteral("kvass")));
}

void Teacher::expectTheToolsRows(const ClassFolder& folder)
{
    SCOPED_TRACE(folder.task.toStdString());
    ClassCheckWindow& window = checkClass(folder);
    EXPECT_TRUE(window.findChild<QLabel*>(QStringLiteral("ClassSummary")) != nullptr);
    const std::vector<QVariantList> rows = shownRows(window);

    QProcess tool;
    tool.start(QStringLiteral(LITRION_TOOL_PATH), {QStringLiteral("grade"), folder.task, folder.folder, QStringLiteral("--json")});
    ASSERT_TRUE(tool.waitForFinished(60000));
    QList<QByteArray> lines = tool.readAllStandardOutput().trimmed().split('\n');
    ASSERT_EQ(static_cast<std::size_t>(lines.size()), rows.size() + 1) << "a row a file, then the summary";
    const QJsonObject summary = QJsonDocument::fromJson(lines.takeLast()).object();
    EXPECT_TRUE(window.findChild<QLabel*>(QStringLiteral("ClassSummary"))->text().startsWith(summary["summary"].toString()));

    const std::vector<std::pair<const char*, ClassColumn>> keys = {{"file", ClassColumn::Pupil},
        {"verdict", ClassColumn::Verdict}, {"goalLine", ClassColumn::GoalLine}, {"moves", ClassColumn::Moves},
        {"fewest", ClassColumn::Fewest}, {"extra", ClassColumn::Extra}, {"stillNeeded", ClassColumn::StillNeeded},
        {"errorLine", ClassColumn::ErrorLine}, {"text", ClassColumn::ErrorText}, {"reason", ClassColumn::Reason},
        {"note", ClassColumn::Note}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QJsonObject reported = QJsonDocument::fromJson(lines[static_cast<qsizetype>(i)]).object();
        for (const auto& [key, column] : keys) {
            const QJsonValue value = reported[QLatin1String(key)];
            const QVariant shown = rows[i][static_cast<int>(column)];
            if (value.isDouble())
                EXPECT_EQ(shown, QVariant(value.toInt())) << i << " " << key;
            else
                EXPECT_EQ(shown.toString(), value.toString()) << i << " " << key;
        }
        const QJsonArray end = reported["end"].toArray();
        const QString shownEnd = cellText(rows[i], ClassColumn::End);
        EXPECT_EQ(shownEnd, end.isEmpty() ? QString() : QStringLiteral("A %1, B %2, C %3").arg(end[0].toInt()).arg(end[1].toInt()).arg(end[2].toInt()));
    }
    // The folder's file that is no algorithm is in the table, with the reason.
    const auto skipped = std::find_if(rows.begin(), rows.end(), [](const QVariantList& row) {
        return cellText(row, ClassColumn::Pupil).endsWith(QStringLiteral("notes.txt"));
    });
    ASSERT_NE(skipped, rows.end());
    EXPECT_EQ(cellText(*skipped, ClassColumn::Verdict), QStringLiteral("пропущен"));
    EXPECT_FALSE(cellText(*skipped, ClassColumn::Reason).isEmpty());
}

// Numbers sort as numbers, and a cell with none stays at the bottom both ways.
TEST_F(Teacher, ColumnsSortByValueWithEmptyCellsLast)
{
    ClassCheckWindow& window = checkClass(folder);
    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        window.table()->sortByColumn(static_cast<int>(ClassColumn::Moves), order);
        std::vector<int> moves;
        bool emptySeen = false;
        for (const QVariantList& row : shownRows(window)) {
            const QVariant cell = row[static_cast<int>(ClassColumn::Moves)];
            if (cell.isNull()) {
                emptySeen = true;
                continue;
            }
            EXPECT_FALSE(emptySeen) << "a number after an empty cell";
            moves.push_back(cell.toInt());
        }
        ASSERT_GE(moves.size(), 3u);
        if (order == Qt::AscendingOrder)
            EXPECT_TRUE(std::is_sorted(moves.begin(), moves.end()));
        else
            EXPECT_TRUE(std::is_sorted(moves.rbegin(), moves.rend()));
        EXPECT_TRUE(emptySeen) << "the skipped file has no moves";
    }
}

// Enter on a pupil shows the work in the trainer, not replayed; «Шаг» goes through it and
// undo back; the map draws a shortest way; the keys move through the class in table order.
TEST_F(Teacher, APupilsWorkIsSteppedThroughAndTheClassWalkedWithTheKeys)
{
    ClassCheckWindow& window = checkClass(folder);
    window.table()->sortByColumn(static_cast<int>(ClassColumn::Pupil), Qt::AscendingOrder);
    const std::vector<QVariantList> sorted = shownRows(window);
    const auto ivanov = std::find_if(sorted.begin(), sorted.end(), [](const QVariantList& row) {
        return cellText(row, ClassColumn::Pupil).endsWith(QStringLiteral("Иванов.lprg"));
    });
    ASSERT_NE(ivanov, sorted.end());
    const int row = static_cast<int>(ivanov - sorted.begin());
    window.table()->selectRow(row);
    QTest::keyClick(window.table(), Qt::Key_Return);

    EXPECT_EQ(form.session().taskOrigin(), folder.task.toStdString());
    EXPECT_EQ(lines(), (Lines{"Наполни B", "B->C", "C->A", "B->C", "Наполни B", "B->C"}));
    EXPECT_EQ(amounts(), (std::array{0, 0, 0})) << "shown, not replayed";
    EXPECT_TRUE(status().contains(QStringLiteral("Иванов"))) << status().toStdString();
    EXPECT_TRUE(form.windowTitle().endsWith(QStringLiteral(" — работа «Иванов»"))) << form.windowTitle().toStdString();
    trigger("StepAction");
    trigger("StepAction");
    EXPECT_EQ(amounts(), (std::array{0, 2, 3}));
    trigger("UndoAction");
    EXPECT_EQ(amounts(), (std::array{0, 5, 0}));
    EXPECT_TRUE(form.windowTitle().endsWith(QStringLiteral(" — работа «Иванов»"))) << "while its task is shown";

    auto* map = form.findChild<StateMapWindow*>();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->isVisible());
    const std::vector<litrion::Amounts>& guide = map->canvas()->guide();
    const int fewest = (*ivanov)[static_cast<int>(ClassColumn::Fewest)].toInt();
    ASSERT_EQ(guide.size(), static_cast<std::size_t>(fewest) + 1);
    EXPECT_EQ(guide.front(), (litrion::Amounts{0, 0, 0}));
    EXPECT_TRUE(SolverGoal::anyVessel(4).isMetBy(guide.back(), {8, 5, 3}));

    // Кузнецова's empty file is a work too; then Петров, Сидоров, Смирнов; notes.txt is no work.
    const std::vector<Lines> expected = {{}, {"Наполни A", "A->B"}, {"Наполни B", "пей", "B->C"}};
    for (const Lines& work : expected) {
        trigger("NextWorkAction");
        EXPECT_EQ(lines(), work);
    }
    trigger("NextWorkAction");
    EXPECT_EQ(lines().size(), 12u) << "Смирнов";
    trigger("NextWorkAction");
    EXPECT_EQ(lines().size(), 12u) << "the last work stays";
    trigger("PreviousWorkAction");
    EXPECT_EQ(lines(), (Lines{"Наполни B", "пей", "B->C"}));
    EXPECT_TRUE(map->canvas()->guide().size() == guide.size()) << "the same task, the same way";
    form.session().setPuzzle(litrion::DefaultPuzzle());
    EXPECT_TRUE(map->canvas()->guide().empty()) << "no way through another puzzle";
}

// The report saved from the window is the one the tool writes, byte for byte.
TEST_F(Teacher, SavedReportsAreTheTools)
{
    ClassCheckWindow& window = checkClass(folder);
    const QString csv = files.path(QStringLiteral("report.csv"));
    const QString xlsx = files.path(QStringLiteral("report.xlsx"));
    // A name typed without its extension is given the one of the report's kind.
    dialogs.answers = {files.path(QStringLiteral("report")), xlsx};
    window.findChild<QPushButton*>(QStringLiteral("SaveClassCSVButton"))->click();
    window.findChild<QPushButton*>(QStringLiteral("SaveClassXLSXButton"))->click();
    EXPECT_EQ(dialogs.messages, QStringList());

    QProcess tool;
    tool.start(QStringLiteral(LITRION_TOOL_PATH), {QStringLiteral("grade"), folder.task, folder.folder, QStringLiteral("--csv")});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(QByteArray::fromStdString(TempFiles::read(csv)).trimmed(), tool.readAllStandardOutput().trimmed());
    EXPECT_TRUE(TempFiles::read(xlsx).starts_with("PK")) << "a workbook is a zip archive";
    EXPECT_EQ(dialogs.requests.back().fileName, QStringLiteral("task.xlsx")) << "named after the task";
}

// A task that does not read is said so, and the class marked before stays as it was.
TEST_F(Teacher, ATaskThatDoesNotReadChangesNothing)
{
    ClassCheckWindow& window = checkClass(folder);
    const std::shared_ptr<const GradedClass> before = window.graded();
    const QString bad = files.write(QStringLiteral("bad.ltsk"), "Отмерьте 4 л\nвосемь\n");
    EXPECT_FALSE(window.setTask(bad));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Ошибка в файле ") + bad)) << dialogs.messages[0].toStdString();
    EXPECT_EQ(window.taskPath(), folder.task);
    EXPECT_EQ(window.graded(), before);
    EXPECT_FALSE(window.grading());
}

// Sorting, picking, opening and moving through the class in any order: the trainer always
// shows the work of the row made current, and a move never lands on a file that is no work.
TEST_F(Teacher, AnyWalkThroughTheClassShowsTheCurrentRowsWork)
{
    ClassCheckWindow& window = checkClass(folder);
    const QAbstractItemModel& table = *window.table()->model();
    const auto currentFile = [&] {
        const int entry = window.entryAt(window.table()->currentIndex().row());
        return entry < 0 ? QString() : window.graded()->report.entries.at(static_cast<std::size_t>(entry)).file;
    };
    const auto isWork = [](const QString& file) { return file.endsWith(QStringLiteral(".lprg")); };
    QString shown;  // the work the trainer shows; none yet
    for (unsigned seed = 1; seed <= 3; ++seed) {
        std::srand(seed);
        for (int step = 0; step < 40; ++step) {
            const QString before = currentFile();
            const int what = std::rand() % 5;
            switch (what) {
            case 0:
                window.table()->sortByColumn(std::rand() % table.columnCount(),
                    std::rand() % 2 ? Qt::AscendingOrder : Qt::DescendingOrder);
                break;
            case 1:
                window.table()->selectRow(std::rand() % table.rowCount());
                break;
            case 2:
                QTest::keyClick(window.table(), Qt::Key_Return);
                if (isWork(currentFile()))
                    shown = currentFile();
                break;
            default:
                trigger(what == 3 ? "NextWorkAction" : "PreviousWorkAction");
                if (currentFile() != before) {
                    EXPECT_TRUE(isWork(currentFile())) << "moved onto " << currentFile().toStdString();
                    shown = currentFile();
                }
                break;
            }
            if (shown.isEmpty())
                continue;
            EXPECT_EQ(litrion::readAlgorithm(TempFiles::read(shown)).toVector(), lines())
                << seed << " " << step << " " << shown.toStdString();
            EXPECT_EQ(QString::fromStdString(form.session().taskOrigin()), folder.task);
        }
    }
    EXPECT_FALSE(shown.isEmpty()) << "the walk opened some work";
}

// Files dropped on the window: the task among them is the task, the rest the works.
TEST_F(Teacher, DroppedFilesAreMarked)
{
    form.teacher().openClassCheck();
    ClassCheckWindow& window = form.teacher().classCheck();
    EXPECT_FALSE(window.dropFiles({QUrl(QStringLiteral("https://example.org/task.ltsk"))})) << "no local file";
    ASSERT_TRUE(window.dropFiles({QUrl::fromLocalFile(folder.task),
        QUrl::fromLocalFile(folder.folder + QStringLiteral("/Петров.lprg")),
        QUrl::fromLocalFile(folder.folder + QStringLiteral("/Иванов.lprg"))}));
    EXPECT_EQ(window.taskPath(), folder.task);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.grading() && window.graded(); }, 20000));
    const std::vector<QVariantList> rows = shownRows(window);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(cellText(rows[0], ClassColumn::Pupil).endsWith(QStringLiteral("Петров.lprg")));
    EXPECT_EQ(cellText(rows[1], ClassColumn::Verdict), QStringLiteral("решено"));
}

// A task whose wording gives no goal asks for one; given, the class is marked against it.
TEST_F(Teacher, ATaskWithoutAGoalAsksTheTeacherForOne)
{
    const QString task = files.write(QStringLiteral("nogoal.ltsk"), "Переливания\n8\n5\n3\n");
    dialogs.goals.push_back(UserDialogs::GoalAnswer(SolverGoal::inVessel(litrion::VesselB, 4)));
    form.teacher().openClassCheck(task, {folder.folder});
    ClassCheckWindow& window = form.teacher().classCheck();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.grading() && window.graded(); }, 20000));
    EXPECT_EQ(window.goal(), SolverGoal::inVessel(litrion::VesselB, 4));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("ClassGoalLabel"))->text(), QStringLiteral("Цель: 4 л в сосуде B"));
}

// «Отмена» drops the marking under way; nothing half-marked is shown.
TEST_F(Teacher, CancelledMarkingShowsNothingHalfDone)
{
    // The marks come back through the window's event queue, so they are still on their way here.
    form.teacher().openClassCheck(folder.task, {folder.folder});
    ClassCheckWindow& window = form.teacher().classCheck();
    ASSERT_TRUE(window.grading());
    window.findChild<QPushButton*>(QStringLiteral("CancelGradingButton"))->click();
    EXPECT_FALSE(window.grading());
    QTest::qWait(300);
    EXPECT_EQ(window.graded(), nullptr);
    EXPECT_EQ(window.table()->model()->rowCount(), 0);
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("ClassSummary"))->text(), QStringLiteral("Проверка отменена."));
}

// ---- «Новая задача» ----------------------------------------------------------------

class TaskEditor : public WindowFixture {
protected:
    TaskEditorWindow& editor()
    {
        TaskEditorWindow& window = form.teacher().taskEditor();
        window.open();
        return window;
    }
    // What the editor says after the search for the fewest moves is done.
    static QString said(TaskEditorWindow& window, const char* label)
    {
        window.refresh();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window.solving(); }, 20000));
        return window.findChild<QLabel*>(QString::fromLatin1(label))->text();
    }
};

TEST_F(TaskEditor, SaysWhatItReadsAndHowTheTaskIsSolved)
{
    struct Case {
        const char* wording;
        litrion::Amounts capacities;
        const char* reading;
        const char* solution;  // the beginning of what is said
        bool warned;
    };
    const Case cases[] = {
        {"Есть сосуды 8, 5 и 3 л. Отмерьте 4 л.", {8, 5, 3}, "цель — 4 л в любом сосуде",
         "решается; наименьшее число ходов — 6. Одно из кратчайших решений: ", false},
        {"Налейте 2 л в сосуд C.", {4, 3, 5}, "цель — 2 л в сосуде C", "решается; наименьшее число ходов — ", false},
        {"Отмерьте 3 л.", {6, 4, 0}, "цель — 3 л в любом сосуде", "Не решается: ", false},
        {"Переливания", {8, 5, 3}, "цели в тексте нет", "Нет цели — нечего решать.", true},
        {"Отмерьте 0 л.", {8, 5, 3}, "цель — 0 л в любом сосуде, но отмерять тут нечего", "Нет цели", true},
        // Vessels too large for a search at every key are said to be so, not searched for long.
        {"Налейте 50000 л в сосуд A.", {99'999, 99'998, 99'997}, "цель — 50000 л в сосуде A", "Сосуды слишком велики", false},
        // Read with the vessels the teacher gives, as the trainer reads the saved task.
        {"Налейте 4 л в пятилитровую банку.", {8, 5, 3}, "цель — 4 л в сосуде B", "решается; наименьшее число ходов — ", false},
        {"Отмерьте 1/2 л.", {8, 5, 3}, "цели в тексте нет: в задаче дробное количество — такого сосуды не отмерят",
         "Нет цели", true},
        // A full vessel and no tap: solved from that start under those rules.
        {"Разделите поровну 8 л кваса из восьмилитрового сосуда с помощью пустых сосудов на 5 и 3 л.", {8, 5, 3},
         "цель — по 4 л в A и B\nиз задания: в A 8 л, крана нет, выливать нельзя", "решается; наименьшее число ходов — 7.", false},
    };
    TaskEditorWindow& window = editor();
    for (const Case& c : cases) {
        window.setWording(QString::fromUtf8(c.wording));
        window.setCapacities(c.capacities);
        EXPECT_EQ(said(window, "TaskReading"), QString::fromUtf8(c.reading)) << c.wording;
        const QString solution = said(window, "TaskSolution");
        EXPECT_TRUE(solution.startsWith(QString::fromUtf8(c.solution))) << c.wording << ": " << solution.toStdString();
        EXPECT_FALSE(solution.startsWith(QStringLiteral("Ищу"))) << "the search ends";
        EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("TaskWarning"))->isVisibleTo(&window), c.warned) << c.wording;
    }
}

// The goal meant differs from the one read: a warning, and a wording that reads as the goal meant.
TEST_F(TaskEditor, ProposesAWordingForTheGoalMeant)
{
    TaskEditorWindow& window = editor();
    window.setWording(QStringLiteral("Отмерьте 4 л."));
    window.setIntendedGoal(SolverGoal::inVessel(litrion::VesselA, 4));
    EXPECT_EQ(said(window, "TaskWarning"),
        QStringLiteral("Текст читается как другая цель: 4 л в любом сосуде, а задумано: 4 л в сосуде A."));
    window.findChild<QPushButton*>(QStringLiteral("UseProposalButton"))->click();
    EXPECT_EQ(litrion::readTaskGoal(window.findChild<QLineEdit*>(QStringLiteral("TaskWordingEdit"))->text().toStdString()).goal,
        SolverGoal::inVessel(litrion::VesselA, 4));
    EXPECT_FALSE(window.findChild<QLabel*>(QStringLiteral("TaskWarning"))->isVisibleTo(&window));
}

// Every goal the teacher can pick gets a wording that the trainer reads back as it.
TEST(TaskWording, ProposedWordingsReadBackAsTheirGoal)
{
    const litrion::Amounts vesselSets[] = {{8, 5, 3}, {9, 4, 0}, {12, 7, 5}};
    for (const litrion::Amounts& capacities : vesselSets) {
        std::vector<SolverGoal> goals = {SolverGoal::anyVessel(1), SolverGoal::anyVessel(capacities[0] - 1)};
        for (int vessel = 0; vessel < 3; ++vessel)
            if (capacities[vessel] > 1)
                goals.push_back(SolverGoal::inVessel(vessel, capacities[vessel] - 1));
        goals.push_back(SolverGoal::exactState({capacities[1] - 1, 1, 0}));
        goals.push_back(SolverGoal::exactState({2, 2, capacities[2] > 0 ? 1 : 0}));
        goals.push_back(SolverGoal::exactState({4, 0, 0}));
        for (const SolverGoal& goal : goals) {
            const QString wording = TaskEditorWindow::proposedWording(capacities, goal);
            EXPECT_FALSE(wording.isEmpty()) << goal.kind << " " << goal.amount << " " << goal.state[0] << goal.state[1]
                                            << goal.state[2] << " in " << capacities[0] << "-" << capacities[1];
            if (!wording.isEmpty()) {
                EXPECT_EQ(litrion::readTaskGoal(wording.toStdString()).goal, goal) << wording.toStdString();
            }
        }
    }
}

TEST_F(TaskEditor, SavesATaskTheTrainerOpens)
{
    TaskEditorWindow& window = editor();
    window.setWording(QStringLiteral("Есть сосуды 9 и 4 л. Отмерьте 6 л."));
    window.setCapacities({9, 4, 0});
    const QString path = files.path(QStringLiteral("new.ltsk"));
    dialogs.answers.push_back(path);
    window.findChild<QPushButton*>(QStringLiteral("SaveTaskButton"))->click();
    EXPECT_EQ(dialogs.messages, QStringList());
    const litrion::TaskFile task = litrion::readTask(TempFiles::read(path));
    ASSERT_TRUE(task.ok());
    EXPECT_EQ(task.Text, "Есть сосуды 9 и 4 л. Отмерьте 6 л.");
    EXPECT_EQ(task.Capacities, (std::array<std::int32_t, 3>{9, 4, 0}));
    form.OpenFile(path);
    EXPECT_EQ(form.session().capacities(), (litrion::Amounts{9, 4, 0}));
}

// ---- «Сборник задач» ---------------------------------------------------------------

TEST_F(Teacher, AWorksheetIsWrittenAndTheSameSeedGivesTheSameSet)
{
    WorksheetDialog& dialog = form.teacher().worksheet();
    dialog.open();
    litrion::WorksheetOptions options;
    options.count = 4;
    options.minFewest = 3;
    options.maxFewest = 6;
    options.seed = 7;
    dialog.setOptions(options);
    std::vector<std::string> sets;
    for (const char* name : {"first", "second"}) {
        dialog.setFolder(files.path(QString::fromLatin1(name)));
        dialog.findChild<QPushButton*>(QStringLiteral("MakeWorksheetButton"))->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.making() && !dialog.written().isEmpty(); }, 30000))
            << dialog.findChild<QLabel*>(QStringLiteral("WorksheetResult"))->text().toStdString();
        std::string tasks;
        for (const QString& path : dialog.written())
            if (path.endsWith(QStringLiteral(".ltsk")))
                tasks += TempFiles::read(path);
        sets.push_back(tasks);
        EXPECT_TRUE(std::any_of(dialog.written().begin(), dialog.written().end(),
            [](const QString& path) { return path.endsWith(QStringLiteral(".pdf")); }));
    }
    EXPECT_FALSE(sets[0].empty());
    EXPECT_EQ(sets[0], sets[1]);
}

} // namespace
