#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusBar>

#include "ElidedLabel.h"
#include "WindowFixture.h"

namespace {

// Counts the status tips a window is sent.
struct StatusTips : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::StatusTip ? 1 : 0;
        return false;
    }
};

class StatusLine : public WindowFixture {
protected:
    QStatusBar* bar() const { return form.findChild<QStatusBar*>(QStringLiteral("StatusBar1")); }
    QLabel* line() const { return form.findChild<QLabel*>(QStringLiteral("StatusLine")); }
    // What the bar shows: its temporary message and the text of every label it shows.
    QStringList shown() const
    {
        QStringList texts;
        if (!bar()->currentMessage().isEmpty())
            texts << bar()->currentMessage();
        for (const QLabel* label : bar()->findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty())
                texts << label->text();
        return texts;
    }
    void setGoal(litrion::SolverGoal goal)
    {
        dialogs.goals.push_back(goal);
        trigger("GoalAction");
    }
    void loadTask(const std::string& bytes)
    {
        triggerWithFile("LoadTaskAction", files.write(QStringLiteral("t.ltsk"), bytes));
    }
};

TEST_F(StatusLine, TheGoalLineStaysWhileAMenuIsOpenedAndClosed)
{
    setGoal(litrion::SolverGoal::anyVessel(4));
    trigger("AtoBAction");
    const QString goalLine = QStringLiteral("Цель: 4 л в любом сосуде · ходов: 1 · до цели минимум 5 ходов · ближе к цели");
    ASSERT_EQ(shown(), QStringList{goalLine});

    // Opening a menu and walking its items sends the window empty status tips, which
    // clear the bar's temporary message.
    StatusTips tips;
    form.installEventFilter(&tips);
    auto* menu = form.menuBar()->findChildren<QMenu*>().front();
    form.menuBar()->setActiveAction(menu->menuAction());
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Down);
    ASSERT_GT(tips.count, 0);
    EXPECT_EQ(shown(), QStringList{goalLine}) << "while the menu is open";
    QTest::keyClick(menu, Qt::Key_Escape);
    QTest::keyClick(form.menuBar(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }));
    EXPECT_EQ(shown(), QStringList{goalLine}) << "after it closed";
}

TEST_F(StatusLine, ATemporaryMessageIsShownBesideTheGoalLine)
{
    setGoal(litrion::SolverGoal::anyVessel(4));
    const QString goalLine = status();
    const QString message = QStringLiteral("Сообщение на время");
    bar()->showMessage(message);
    EXPECT_EQ(shown(), (QStringList{message, goalLine}));
    // The bar draws its message left of its first permanent widget: the line leaves room.
    EXPECT_GE(line()->x(), bar()->fontMetrics().horizontalAdvance(message));
    bar()->clearMessage();
    EXPECT_EQ(shown(), QStringList{goalLine});
}

// «Не могу» is all the message box may say; the status bar says why, until the next change.
TEST_F(StatusLine, ARefusedMoveIsExplainedBesideTheGoalLine)
{
    loadTask("Два сосуда\n5\n3\n");
    setGoal(litrion::SolverGoal::anyVessel(4));
    const QString goalLine = status();
    for (const char* move : {"FillCAction", "AtoCAction", "CtoBAction"}) {
        trigger(move);
        EXPECT_EQ(dialogs.messages.last(), QStringLiteral("Не могу"));
        EXPECT_EQ(shown(), (QStringList{QStringLiteral("Не могу — в этой задаче нет сосуда C"), goalLine})) << move;
    }
    trigger("FillAAction");
    EXPECT_FALSE(shown().join(' ').contains(QStringLiteral("нет сосуда"))) << "a move ends the explanation";
}

// An exact goal names the vessels of the task, and no vessel it does not have.
TEST_F(StatusLine, AnExactGoalNamesTheVesselsOfTheTaskOnly)
{
    struct Case {
        const char* task;
        std::array<int, 3> goal;
        const char* named;
    };
    const Case cases[] = {
        {"Два сосуда\n25000\n7\n", {25000, 0, 0}, "A 25000 л, B 0 л"},
        {"Три сосуда\n8\n5\n3\n", {4, 4, 0}, "A 4 л, B 4 л, C 0 л"},
        {"Один сосуд\n9\n", {9, 0, 0}, "A 9 л"},
    };
    for (const Case& c : cases) {
        loadTask(c.task);
        setGoal(litrion::SolverGoal::exactState(c.goal));
        EXPECT_TRUE(status().startsWith(QStringLiteral("Цель: %1 · ходов: 0").arg(QString::fromUtf8(c.named))))
            << c.task << status().toStdString();
    }
}

// The figures of a text in their order.
QStringList figures(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("\\d+"));
    QStringList found;
    for (auto it = number.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    return found;
}

// With the longest goal, a judgement and hints the line keeps every figure at the
// window's own width, and with a message beside it too, never cut over a number.
TEST_F(StatusLine, EveryFigureStaysInSightAsTheLineNarrows)
{
    loadTask("Имеются пустые сосуды 14, 9 и 5 л, кран и раковина. Налейте по 7 л в сосуды A и B, а C оставьте "
             "пустым.\n14\n9\n5\n");
    for (int i = 0; i < 6; ++i) {
        trigger("FillAAction");
        trigger("EmptyAAction");
    }
    for (int i = 0; i < 3; ++i)
        trigger("HintAction");
    auto* label = static_cast<ElidedLabel*>(line());
    const QString whole = label->text();
    ASSERT_EQ(whole, QStringLiteral("Цель из задания: A 7 л, B 7 л, C 0 л · ходов: 12 · до цели минимум 14 ходов · "
                                    "здесь вы уже были 2 хода назад · подсказок: 3"));
    ASSERT_EQ(form.width(), 807);
    const int barHeight = bar()->height();

    // The bar keeps its height: a narrower line takes a shorter form, not a second line.
    const QString message = QStringLiteral("Не могу — в этой задаче нет сосуда C");
    for (const QString& beside : {QString(), message, QString()}) {
        const char* room = beside.isEmpty() ? "the whole bar" : "beside a message";
        if (beside.isEmpty())
            bar()->clearMessage();
        else
            bar()->showMessage(beside);
        QApplication::processEvents();
        const QString shown = label->shownText();
        EXPECT_FALSE(shown.contains(QChar(0x2026))) << room << ": " << shown.toStdString();
        EXPECT_EQ(figures(shown), figures(whole)) << room << ": " << shown.toStdString();
        EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->contentsRect().width()) << room;
        EXPECT_EQ(label->text(), whole) << "screen readers keep the whole line";
        EXPECT_EQ(bar()->height(), barHeight) << room;
        // The bar draws its message 6 pixels in, up to 2 pixels before the line.
        if (!beside.isEmpty()) {
            EXPECT_LE(6 + bar()->fontMetrics().horizontalAdvance(beside), label->x() - 2) << "the message is cut";
        }
    }
}

} // namespace
