/*
 * Tests the main window through WindowFixture's form, its recorded dialogs and its file helpers.
 * They cover layout sizes and captions, actions, shortcuts and menus, and how the twelve move
 * buttons change the three vessels' amounts and add lines to CommandsBox. They also cover reset,
 * refusing moves that use C when C has zero capacity, repainting at once, a scrolled list that
 * matches a fresh drawing, the smallest layout, elided task text and error reporting. Widgets are
 * found by object name, so renaming one in the window breaks these lookups. A separate test
 * compares EdgeToolBar with QToolBar pixel for pixel under Fusion.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QListView>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyleFactory>
#include <QTest>
#include <QToolBar>
#include <memory>

#include "EdgeToolBar.h"
#include "ElidedLabel.h"
#include "SeenText.h"
#include "WindowFixture.h"

namespace {

class MainWindow : public WindowFixture {
protected:
    // The move buttons are named BitBtn1 to BitBtn12, and an unknown number gives null.
    QPushButton* button(int number) { return form.findChild<QPushButton*>(QStringLiteral("BitBtn%1").arg(number)); }
};

// The empty tool bar draws Fusion's bevel itself, pixel for pixel as Qt's own tool bar.
TEST(EdgeToolBarLook, MatchesQtsToolBarUnderFusion)
{
    // The style is owned here and outlives both windows built in drawn, which only borrow it.
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_NE(fusion, nullptr);
    // Builds an identical window around each bar so that only the bar class differs; the window
    // takes the bar as its child and destroys it when the lambda returns.
    const auto drawn = [&](QToolBar* bar) {
        QMainWindow window;
        window.setStyle(fusion.get());
        bar->setStyle(fusion.get());
        bar->setMovable(false);
        bar->setFixedHeight(26);
        window.addToolBar(Qt::TopToolBarArea, bar);
        window.resize(807, 120);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The image is grabbed before the window and its bar go out of scope.
        return bar->grab().toImage();
    };
    const QImage ours = drawn(new EdgeToolBar);
    const QImage qts = drawn(new QToolBar);
    ASSERT_FALSE(ours.isNull());
    EXPECT_EQ(ours.size(), qts.size());
    EXPECT_EQ(ours, qts);
}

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

    // The tops step by 32 inside each group of three fills and three empties and inside the six
    // pours, with a wider gap of 39 and then 38 between the groups.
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
    // An empty shortcut in the table means the action must have none.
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
        // Only items before the first separator are compared.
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

// A misspelt action in a test is the test's fault, told by its name, not a crash.
TEST_F(MainWindow, AMisspeltActionFailsTheTestWithItsName)
{
    // EXPECT_NONFATAL_FAILURE passes only if the statement reports a nonfatal failure whose
    // message contains the misspelt name.
    EXPECT_NONFATAL_FAILURE(trigger("EmptyAActon"), "EmptyAActon");
    EXPECT_NONFATAL_FAILURE(action("UndoActon")->setEnabled(false), "UndoActon");
    EXPECT_EQ(amounts(), (std::array{8, 0, 0})) << "the stand-in does nothing";
    trigger("EmptyAAction");
    EXPECT_EQ(amounts(), (std::array{0, 0, 0}));
}

TEST_F(MainWindow, ButtonsRecordTheirLinesAndSelectTheLast)
{
    // The puzzle starts with capacities 8, 5 and 3 and A full.
    EXPECT_EQ(amounts(), (std::array{8, 0, 0}));
    // Pours min(8, 5 - 0) = 5, which leaves 3, 5, 0.
    button(7)->click();   // A->B
    EXPECT_EQ(amounts(), (std::array{3, 5, 0}));
    // Pours min(5, 3 - 0) = 3, which leaves 3, 2, 3.
    button(10)->click();  // B->C
    EXPECT_EQ(amounts(), (std::array{3, 2, 3}));
    // Pours min(3, 8 - 3) = 3, which leaves 6, 2, 0.
    button(11)->click();  // C->A
    EXPECT_EQ(amounts(), (std::array{6, 2, 0}));
    EXPECT_EQ(lines(), (std::vector<std::string>{"A->B", "B->C", "C->A"}));
    auto* box = form.findChild<QListView*>(QStringLiteral("CommandsBox"));
    // The newest line, row 2, is both current and selected.
    EXPECT_EQ(box->currentIndex().row(), 2);
    EXPECT_TRUE(box->selectionModel()->isRowSelected(2, {}));
    EXPECT_EQ(box->model()->data(box->model()->index(1, 0)).toString(), QStringLiteral("B->C"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(MainWindow, RefusesMovesWithCWhileCIsAbsent)
{
    // A MaxWater of 0 makes C absent, and buttons 3, 6, 8, 10, 11 and 12 are the moves that use C.
    litrion::TBuckets withoutC = form.session().buckets();
    withoutC[2].MaxWater = 0;
    form.session().setPuzzle(withoutC);
    for (int number : {3, 6, 8, 10, 11, 12})
        button(number)->click();
    // Each refused click shows one message and records no line, and the amounts stay as they were.
    EXPECT_EQ(dialogs.messages, QStringList(6, QStringLiteral("Не могу")));
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(amounts(), (std::array{8, 0, 0}));
    button(2)->click();  // B moves are never refused
    EXPECT_EQ(lines(), std::vector<std::string>{"Наполни B"});
}

TEST_F(MainWindow, ResetEmptiesEveryVesselAndClearsTheList)
{
    button(7)->click();   // A->B
    button(10)->click();  // B->C: every vessel holds water
    ASSERT_EQ(amounts(), (std::array{3, 2, 3}));
    // Reset empties the vessels but keeps the capacities, so B still holds up to 5.
    triggerNamed(form, "ResetAction");
    EXPECT_EQ(amounts(), (std::array{0, 0, 0}));
    EXPECT_EQ(form.session().capacities()[1], 5);
    EXPECT_TRUE(lines().empty());
}

// The picture follows a move at once, not at the next turn of the event loop.
TEST_F(MainWindow, MoveRepaintsThePictureBeforeReturning)
{
    // Counts the paint events that reach the filtered widget without consuming them.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    auto* picture = form.findChild<QWidget*>(QStringLiteral("RightPanel"));
    // Pending paints are flushed before the filter is installed, so only a paint caused by the
    // click is counted, and exactly one means the move repainted before click() returned.
    QCoreApplication::processEvents();
    picture->installEventFilter(&counter);
    button(7)->click();
    EXPECT_EQ(counter.paints, 1);
    picture->removeEventFilter(&counter);
}

// A move at the end of a long list scrolls it by a row: the rows still in view are moved
// as a picture and only the rows that change are drawn, and the scroll bar only when its
// handle moves. What is on screen must be what drawing the whole list afresh shows.
TEST_F(MainWindow, CommandListOnScreenIsWhatAFreshDrawingShows)
{
    auto* box = form.findChild<QListView*>(QStringLiteral("CommandsBox"));
    // Several passes let deferred scrolling and repaint work finish before the comparison.
    const auto settle = [] {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    };
    // Grabs what the window system shows over the box, while box->grab renders the box afresh;
    // both are converted to RGB32 so that a format difference alone does not fail the comparison.
    const auto onScreen = [&] {
        const QPoint at = box->mapTo(&form, QPoint(0, 0));
        return form.screen()->grabWindow(form.winId(), at.x(), at.y(), box->width(), box->height()).toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    const auto expectFresh = [&](const char* after) {
        settle();
        EXPECT_EQ(onScreen(), box->grab().toImage().convertToFormat(QImage::Format_RGB32)) << after;
    };
    // The 80 moves give 80 lines, far more than the box shows at once.
    for (int i = 0; i < 80; ++i)
        button(i % 2 == 0 ? 1 : 7)->click();  // Наполни A, A->B: one line a move
    expectFresh("moves past the bottom of the list");
    button(5)->click();
    expectFresh("one more move");
    trigger("UndoAction");
    expectFresh("an undo");
    for (int i = 0; i < 30; ++i)
        trigger("UndoAction");
    expectFresh("undoes back above the first screen");
    trigger("RedoAction");
    expectFresh("a redo");
    box->setCurrentIndex(box->model()->index(3, 0));
    expectFresh("a line chosen far above");
    button(2)->click();
    expectFresh("a move after a line chosen above");
    // Undoes until only five lines remain.
    while (form.session().commands().count() > 5)
        trigger("UndoAction");
    expectFresh("undoes down to a list shorter than its box");
}

TEST_F(MainWindow, SmallestWindowKeepsEveryButtonAndSomePicture)
{
    // Qt clamps the resize to the window's minimum size, so this gives the smallest window.
    form.resize(1, 1);
    auto* splitter = form.findChild<QSplitter*>(QStringLiteral("Splitter1"));
    auto* list = form.findChild<QWidget*>(QStringLiteral("CommandsBox"));
    auto* picture = form.findChild<QWidget*>(QStringLiteral("RightPanel"));
    // True only when no part of the widget is clipped and its rectangle lies inside the form.
    const auto wholeInWindow = [&](QWidget* widget) {
        return widget->visibleRegion() == QRegion(widget->rect())
            && form.rect().contains(QRect(widget->mapTo(&form, QPoint(0, 0)), widget->size()));
    };
    const auto check = [&](const char* when) {
        for (int i = 1; i <= 12; ++i)
            EXPECT_TRUE(wholeInWindow(button(i))) << when << ": button " << i;
        EXPECT_GE(list->width(), 40) << when;
        EXPECT_GE(picture->width(), 120) << when;
        EXPECT_GE(picture->height(), 120) << when;
    };
    check("smallest window");
    // These extreme sizes push the splitter handle fully to one side and then the other.
    splitter->setSizes({0, 10000});
    check("splitter dragged left");
    splitter->setSizes({10000, 0});
    check("splitter dragged right");
    // The same squeeze is repeated in the window's full 807 by 560 size.
    form.resize(807, 560);
    splitter->setSizes({0, 10000});
    check("splitter dragged left in a wide window");
}

TEST_F(MainWindow, LongTaskTextIsElidedAndShownWholeInTheTooltip)
{
    auto* top = form.findChild<ElidedLabel*>(QStringLiteral("TopPanel"));
    ASSERT_NE(top, nullptr);
    const QSize windowSize = form.size();
    // Six repeats plus an ending make a text far wider than the label.
    const QString longText = QStringLiteral("Отмерьте ровно четыре литра, пользуясь тремя сосудами; ").repeated(6)
                           + QStringLiteral("конец");
    // A task file holds the text line followed by the capacities 8, 5 and 3, and files.write
    // returns the path handed to the action.
    triggerWithFile("LoadTaskAction", files.write("long.ltsk", longText.toStdString() + "\n8\n5\n3\n"));
    ASSERT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(top->text(), longText);
    // The shown text is a prefix of the full text followed by U+2026, and it fits the label's
    // content width without changing the label's height or the window's size.
    EXPECT_TRUE(top->shownText().endsWith(QChar(0x2026))) << top->shownText().toStdString();
    EXPECT_TRUE(longText.startsWith(top->shownText().chopped(1)));
    EXPECT_LE(top->fontMetrics().horizontalAdvance(top->shownText()), top->contentsRect().width());
    EXPECT_EQ(seenText(top->toolTip()), longText);
    EXPECT_EQ(top->height(), 25);
    EXPECT_EQ(form.size(), windowSize);

    // A short text that fits is shown whole, and the tooltip is cleared.
    triggerWithFile("LoadTaskAction", files.write("short.ltsk", "Коротко\n8\n"));
    EXPECT_EQ(top->shownText(), QStringLiteral("Коротко"));
    EXPECT_EQ(top->toolTip(), QString());
}

TEST_F(MainWindow, TaskTextOfMillionsOfCharactersIsKeptCut)
{
    auto* top = form.findChild<ElidedLabel*>(QStringLiteral("TopPanel"));
    ASSERT_NE(top, nullptr);
    // 8 << 20 is 8,388,608 characters, of which the label keeps the first 4096 plus an ellipsis,
    // and the tooltip holds that cut text.
    triggerWithFile("LoadTaskAction", files.write("huge.ltsk", std::string(8 << 20, 'x') + "\n8\n5\n3\n"));
    ASSERT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(top->text(), QString(4096, QLatin1Char('x')) + QChar(0x2026));
    EXPECT_TRUE(top->shownText().endsWith(QChar(0x2026)));
    EXPECT_EQ(seenText(top->toolTip()), top->text());
}

TEST_F(MainWindow, ShortcutsOpenTheirDialogs)
{
    // Shortcuts only fire in the active window.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    // Each recorded request holds the dialog's name and its filter, written as
    // description|pattern.
    ASSERT_EQ(dialogs.requests.size(), 2u);
    EXPECT_EQ(dialogs.requests[0].name, QStringLiteral("OpenTaskDialog"));
    EXPECT_EQ(dialogs.requests[0].filter, QStringLiteral("Задания|*.ltsk"));
    EXPECT_EQ(dialogs.requests[1].name, QStringLiteral("OpenProgramDialog"));
    EXPECT_EQ(dialogs.requests[1].filter, QStringLiteral("Алгоритм|*.lprg"));
}

TEST_F(MainWindow, ErrorInAHandlerIsReportedAndTheWindowGoesOn)
{
    button(1)->click();
    // The queued answer makes the program dialog return a path in a folder that does not exist, so
    // loading fails with one message naming that path, the existing line stays, and moves still
    // record afterwards.
    dialogs.answers.push_back(QStringLiteral("/nonexistent/folder/a.lprg"));
    triggerNamed(form, "LoadProgramAction");
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("/nonexistent/folder/a.lprg")));
    EXPECT_EQ(lines(), std::vector<std::string>{"Наполни A"});
    button(7)->click();
    EXPECT_EQ(lines().size(), 2u);
}

TEST_F(MainWindow, PictureDescribesTheAmounts)
{
    auto* panel = form.findChild<QWidget*>(QStringLiteral("RightPanel"));
    // Each vessel is described by its amount and its capacity, and after A->B the description
    // reads 3 and 5.
    EXPECT_EQ(panel->accessibleDescription(), QStringLiteral("A: 8 из 8, B: 0 из 5, C: 0 из 3"));
    trigger("AtoBAction");
    EXPECT_EQ(panel->accessibleDescription(), QStringLiteral("A: 3 из 8, B: 5 из 5, C: 0 из 3"));
}

} // namespace
