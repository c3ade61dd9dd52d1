/*
 * Checks how the main form opens files. A path given to OpenFile is handled by its extension, as a
 * task, as an algorithm or as neither. An algorithm opened alone loads the task of the same base
 * name from its folder. The examples menu is filled only when it is about to show, then grouped by
 * level and ticked for solved tasks. The tests run on the Coaching fixture's form, with fake
 * dialogs that record the messages and save requests, and a files helper that writes test files
 * and returns their paths. The tests emit aboutToShow themselves, because that is the only point
 * at which the menu gets filled.
 */
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QStatusBar>

#include <QListView>
#include <QSignalSpy>
#include <new>

#include "Bytes.h"
#include "WayFinder.h"
#include "SolutionModel.h"
#include "UserTexts.h"
#include "CoachingFixture.h"

namespace {

class OpeningFiles : public Coaching {};

TEST_F(OpeningFiles, FileGivenAtStartOpensByItsKind)
{
    // A task file holds its text line and then one capacity per line, so the first vessel holds 7.
    form.OpenFile(files.write(QStringLiteral("t1.ltsk"), "Задача\n7\n3\n"));
    EXPECT_EQ(form.session().capacities()[0], 7);
    // The save proposes the task's base name without its extension.
    trigger("SaveProgramAction");
    EXPECT_EQ(dialogs.requests.back().fileName, QStringLiteral("t1"));
    form.OpenFile(files.write(QStringLiteral("a.lprg"), "A->B\n"));
    EXPECT_EQ(lines(), Lines{"A->B"});
    form.OpenFile(files.write(QStringLiteral("notes.txt"), "x"));
    form.OpenFile(files.path(QStringLiteral("missing.ltsk")));
    // Exactly two messages, one for the .txt file and one for the missing file, so opening the
    // task and the algorithm raised none.
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("не задание")));
    EXPECT_TRUE(dialogs.messages[1].startsWith(QStringLiteral("Не удалось прочитать файл")));
}

// A pupil's algorithm opened from a file manager is shown against its task: the one of the
// same name beside it, as the save proposes names.
TEST_F(OpeningFiles, AnAlgorithmOpenedAloneBringsItsTaskFromBesideIt)
{
    files.write(QStringLiteral("06-3-5-4.ltsk"), "Отмерьте 4 л\n3\n5\n");
    // The CRLF line endings must be read the same way as LF.
    const QString pupil = files.write(QStringLiteral("06-3-5-4.lprg"), "Наполни B\r\nB->A\r\n");
    form.OpenFile(pupil);
    EXPECT_EQ(form.session().taskText(), "Отмерьте 4 л");
    EXPECT_EQ(form.session().capacities(), (litrion::Amounts{3, 5, 0}));
    EXPECT_EQ(lines(), (Lines{"Наполни B", "B->A"}));
    // Opening only loads the lines; the vessels stay empty until the program is run.
    EXPECT_EQ(amounts(), (std::array{0, 0, 0}));
    trigger("RunProgramAction");
    // Filling B gives 5, and pouring B into A, which holds 3, leaves A 3 and B 2.
    EXPECT_EQ(amounts(), (std::array{3, 2, 0})) << "replayed on the task's vessels";
    trigger("SaveProgramAction");
    EXPECT_EQ(dialogs.requests.back().fileName, QStringLiteral("06-3-5-4"));
    EXPECT_TRUE(dialogs.messages.filter(QStringLiteral("Ошибка")).isEmpty());

    // A second form on the same fake dialogs, with no task loaded, for an algorithm that has no
    // task beside it.
    TForm1 fresh{&dialogs};
    fresh.show();
    fresh.OpenFile(files.write(QStringLiteral("alone.lprg"), "A->B\r\n"));
    // With no task found, the default vessels 8, 5 and 3 are used.
    EXPECT_EQ(fresh.session().capacities(), (litrion::Amounts{8, 5, 3}));
    EXPECT_EQ(fresh.session().commands().lines(), Lines{"A->B"});
    const QString freshStatus = fresh.findChild<QLabel*>(QStringLiteral("StatusLine"))->text();
    EXPECT_TRUE(freshStatus.contains(
        QStringLiteral("алгоритм показан для сосудов по умолчанию: задания «alone.ltsk» рядом нет")))
        << freshStatus.toStdString();
}

// The menu's items: the tasks that open when chosen.
QList<QAction*> examplesIn(const QMenu* menu)
{
    // Only task entries carry a path in their data; separators and any other items have empty
    // data.
    QList<QAction*> tasks;
    for (QAction* item : menu->actions())
        if (!item->data().toString().isEmpty())
            tasks << item;
    return tasks;
}

TEST_F(OpeningFiles, ExamplesMenuListsTheCollectionAndLoadsLikeATask)
{
    auto* menu = form.findChild<QMenu*>(QStringLiteral("ExamplesMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->actions().isEmpty()) << "nothing is read before the menu opens";
    emit menu->aboutToShow();
    ASSERT_GE(examplesIn(menu).size(), 20);
    QAction* first = examplesIn(menu).constFirst();
    const QString path = first->data().toString();
    first->trigger();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // The title shows the path of the example file.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Литрион - ") + path);
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("TopPanel"))->text(),
        QStringLiteral("Имеются пустые сосуды 4 и 3 л, кран и раковина. Отмерьте 2 л."));
    trigger("SaveProgramAction");
    EXPECT_EQ(dialogs.requests.back().fileName, QFileInfo(path).completeBaseName());
}

// Each task says its number, vessels, goal and fewest moves, under its level from easy
// to hard, as the collection's index has them.
TEST_F(OpeningFiles, ExamplesMenuGroupsTheTasksFromEasyToHard)
{
    auto* menu = form.findChild<QMenu*>(QStringLiteral("ExamplesMenu"));
    emit menu->aboutToShow();
    QStringList sections;
    QStringList items;
    for (const QAction* item : menu->actions())
        (item->isSeparator() ? sections : items) << item->text();
    EXPECT_EQ(sections, (QStringList{QStringLiteral("Лёгкие: до 6 ходов"), QStringLiteral("Средние: 7–10 ходов"),
                            QStringLiteral("Трудные: больше 10 ходов")}));
    ASSERT_EQ(items.size(), 27);
    // Rows are zero-based positions in the task list, so row 9 is task 10; a no-break space comes
    // before each dash.
    const std::pair<int, const char*> expected[] = {
        {0, "1. Сосуды 4, 3 л: 2 л в любом сосуде\u00A0— 4 хода"},
        {9, "10. Сосуды 8, 5, 3 л: 4 л в сосуде A\u00A0— 7 ходов"},
        {13, "14. Сосуды 8, 5, 3 л: A 4 л, B 4 л, C 0 л\u00A0— 8 ходов"},
        {26, "27. Сосуды 20, 13, 7 л: 10 л в любом сосуде\u00A0— 18 ходов"},
    };
    for (const auto& [row, text] : expected)
        EXPECT_EQ(items[row], QString::fromUtf8(text)) << row;
}

// A task whose own goal is reached is ticked, for as long as the program runs.
TEST_F(OpeningFiles, ExamplesMenuTicksTheTasksSolved)
{
    auto* menu = form.findChild<QMenu*>(QStringLiteral("ExamplesMenu"));
    emit menu->aboutToShow();
    // Emitting aboutToShow again rebuilds the menu, so the checks read are the current ones.
    const auto ticked = [&] {
        emit menu->aboutToShow();
        QStringList names;
        for (const QAction* item : examplesIn(menu))
            if (item->isChecked())
                names << QFileInfo(item->data().toString()).fileName();
        return names;
    };
    EXPECT_EQ(ticked(), QStringList());
    // With A holding 4 and B holding 3, the three moves leave A 3 and B 3; the fourth, pouring B
    // into A, fills A to 4 and leaves 2 in B, which reaches the goal.
    examplesIn(menu).constFirst()->trigger();  // 4 and 3 litres, 2 litres wanted
    for (const char* move : {"FillBAction", "BtoAAction", "FillBAction"})
        trigger(move);
    EXPECT_EQ(ticked(), QStringList()) << "not yet solved";
    trigger("BtoAAction");
    // The success message may arrive only after the event loop turns, so the test waits for it
    // before reading the ticks.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.messages.isEmpty(); }));
    EXPECT_EQ(ticked(), QStringList{QStringLiteral("01-4-3-2.ltsk")});
    // Opening the second task and making a move must not clear the first task's tick.
    examplesIn(menu)[1]->trigger();
    trigger("FillAAction");
    EXPECT_EQ(ticked(), QStringList{QStringLiteral("01-4-3-2.ltsk")}) << "the tick stays";
}

} // namespace
