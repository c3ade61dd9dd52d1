#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include "WindowFixture.h"

namespace {

class MainWindow : public WindowFixture {
protected:
    QPushButton* button(int number) { return form.findChild<QPushButton*>(QStringLiteral("BitBtn%1").arg(number)); }
};

TEST_F(MainWindow, LaysOutControlsAtTheirSizes)
{
    auto size = [&](const char* name) { return form.findChild<QWidget*>(QString::fromLatin1(name))->size(); };
    EXPECT_EQ(size("RightPanel"), QSize(474, 464));
    EXPECT_EQ(size("LeftPanel").width(), 326);
    EXPECT_EQ(size("ButtonsPanel").width(), 166);
    EXPECT_EQ(size("CommandsBox").width(), 158);
    EXPECT_EQ(size("TopPanel").height(), 25);
    EXPECT_EQ(size("ToolBar1").height(), 26);
    EXPECT_EQ(size("StatusBar1").height(), 23);
    EXPECT_EQ(form.findChild<QSplitter*>(QStringLiteral("Splitter1"))->handleWidth(), 5);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Литрион"));

    const int tops[] = {6, 38, 70, 109, 141, 173, 211, 243, 275, 307, 339, 371};
    const char* captions[] = {"Наполни A", "Наполни B", "Наполни C", "Вылей A", "Вылей B", "Вылей C",
                              "A->B", "A->C", "B->A", "B->C", "C->A", "C->B"};
    for (int i = 0; i < 12; ++i) {
        QPushButton* b = button(i + 1);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->geometry(), QRect(13, tops[i], 141, 30)) << i;
        EXPECT_EQ(b->text(), QString::fromUtf8(captions[i]));
    }
}

TEST_F(MainWindow, HasTheActionsAndMenus)
{
    struct Expected { const char* name; const char* caption; QKeySequence shortcut; };
    const Expected expected[] = {
        {"LoadTaskAction", "Загрузить задание", QKeySequence(QStringLiteral("Ctrl+O"))},
        {"SaveProgramAction", "Сохранить алгоритм", {}},
        {"ResetAction", "Начать заново", {}},
        {"LoadProgramAction", "Загрузить алгоритм", QKeySequence(QStringLiteral("Ctrl+Shift+O"))},
        {"AboutAction", "О программе", {}},
        {"FillAAction", "Наполни A", {}},
        {"CtoBAction", "C->B", {}},
    };
    for (const Expected& e : expected) {
        auto* action = form.findChild<QAction*>(QString::fromLatin1(e.name));
        ASSERT_NE(action, nullptr) << e.name;
        EXPECT_EQ(action->text(), QString::fromUtf8(e.caption));
        EXPECT_EQ(action->shortcut(), e.shortcut) << e.name;
    }
    // The menus in order, each with its first group of items; "&" only marks the Alt key.
    QStringList menus;
    for (QAction* menu : form.menuBar()->actions()) {
        QStringList items;
        for (QAction* item : menu->menu()->actions()) {
            if (item->isSeparator())
                break;
            items << item->text();
        }
        menus << QString(menu->text()).remove(QLatin1Char('&')) + ": " + items.join(", ");
    }
    EXPECT_EQ(menus, (QStringList{"Файл: Загрузить задание, Сохранить алгоритм", "Решение: Начать заново",
                                  "Справка: О программе"}));
}

TEST_F(MainWindow, ButtonsRecordTheirLinesAndSelectTheLast)
{
    EXPECT_EQ(amounts(), (std::array{8, 0, 0}));
    button(7)->click();   // A->B
    EXPECT_EQ(amounts(), (std::array{3, 5, 0}));
    button(10)->click();  // B->C
    EXPECT_EQ(amounts(), (std::array{3, 2, 3}));
    button(11)->click();  // C->A
    EXPECT_EQ(amounts(), (std::array{6, 2, 0}));
    EXPECT_EQ(lines(), (std::vector<std::string>{"A->B", "B->C", "C->A"}));
    auto* box = form.findChild<QListView*>(QStringLiteral("CommandsBox"));
    EXPECT_EQ(box->currentIndex().row(), 2);
    EXPECT_TRUE(box->selectionModel()->isRowSelected(2, {}));
    EXPECT_EQ(box->model()->data(box->model()->index(1, 0)).toString(), QStringLiteral("B->C"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(MainWindow, RefusesMovesWithCWhileCIsAbsent)
{
    form.Buckets[2].MaxWater = 0;
    for (int number : {3, 6, 8, 10, 11, 12})
        button(number)->click();
    EXPECT_EQ(dialogs.messages, QStringList(6, QStringLiteral("Не могу")));
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(amounts(), (std::array{8, 0, 0}));
    button(2)->click();  // B moves are never refused
    EXPECT_EQ(lines(), std::vector<std::string>{"Наполни B"});
}

TEST_F(MainWindow, ResetEmptiesEveryVesselAndClearsTheList)
{
    button(7)->click();
    form.findChild<QAction*>(QStringLiteral("ResetAction"))->trigger();
    EXPECT_EQ(amounts(), (std::array{0, 0, 0}));
    EXPECT_EQ(form.Buckets[1].MaxWater, 5);
    EXPECT_TRUE(lines().empty());
}

TEST_F(MainWindow, ShortcutsOpenTheirDialogs)
{
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(dialogs.requests.size(), 2u);
    EXPECT_EQ(dialogs.requests[0].name, QStringLiteral("OpenTaskDialog"));
    EXPECT_EQ(dialogs.requests[0].filter, QStringLiteral("Задания|*.ltsk"));
    EXPECT_EQ(dialogs.requests[1].name, QStringLiteral("OpenProgramDialog"));
    EXPECT_EQ(dialogs.requests[1].filter, QStringLiteral("Алгоритм|*.lprg"));
}

TEST_F(MainWindow, ErrorInAHandlerIsReportedAndTheWindowGoesOn)
{
    button(1)->click();
    dialogs.answers.push_back(QStringLiteral("/nonexistent/folder/a.lprg"));
    form.findChild<QAction*>(QStringLiteral("LoadProgramAction"))->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("/nonexistent/folder/a.lprg")));
    EXPECT_EQ(lines(), std::vector<std::string>{"Наполни A"});
    button(7)->click();
    EXPECT_EQ(lines().size(), 2u);
}

} // namespace
