/*
 * Tests how the main window copes with very large command files: loading hundreds of thousands of
 * lines, replaying 60,000 moves off the window thread, showing huge lines cut short, and not
 * placing list rows that are off screen. WindowFixture supplies the form, fake dialogs and a file
 * writer. BigFiles adds loading a file through the load action and reading what the CommandsBox
 * view shows for a row.
 */
#include <QListView>
#include <QProgressDialog>
#include <QTest>
#include <gtest/gtest.h>

#include "CommandList.h"
#include "CommandsModel.h"
#include "CommandsView.h"
#include "WindowFixture.h"

namespace {

// Every move of a three-vessel task in a row that goes on forever.
std::string commandLines(int count)
{
    // Six moves in a loop, so line i is cycle[i % 6].
    static const char* const cycle[] = {"Наполни A", "A->B", "B->C", "C->A", "Вылей B", "A->C"};
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += std::string(cycle[i % 6]) + "\r\n";
    return bytes;
}

class BigFiles : public WindowFixture {
protected:
    // Writes the bytes to a file and hands that file to the load action as the chosen one.
    void load(const std::string& bytes) { triggerWithFile("LoadProgramAction", files.write("big.lprg", bytes)); }
    QVariant shown(int row, int role = Qt::DisplayRole) const
    {
        const QListView* box = form.findChild<QListView*>(QStringLiteral("CommandsBox"));
        // Reads one row of the view's model under the given role, by default the displayed text.
        return box->model()->index(row, 0).data(role);
    }
};

TEST_F(BigFiles, ALongReplayIsWorkedOutBesideTheWindowAndTakenInAsOneChange)
{
    constexpr int Lines = 60'000;
    load(commandLines(Lines));
    ASSERT_EQ(form.session().commands().count(), Lines);
    trigger("RunProgramAction");
    // The replay's result arrives later, so neither moves nor a message exist yet.
    EXPECT_EQ(form.session().movesMade(), 0) << "the handler returns before the replay is done";
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // Waits up to 20 seconds for the single completion message.
    QTRY_COMPARE_WITH_TIMEOUT(dialogs.messages.size(), 1, 20000);
    EXPECT_EQ(dialogs.messages.front(), QStringLiteral("Алгоритм выполнен до конца."));
    EXPECT_EQ(form.session().movesMade(), Lines);
    // The selection ends on the last line, index Lines - 1.
    EXPECT_EQ(form.session().commands().selected(), Lines - 1);
    trigger("UndoAction");
    // Undo takes back one line, not the whole replay.
    EXPECT_EQ(form.session().movesMade(), Lines - 1) << "each line is still a move of its own";
}

// A view that counts the rows it is asked to place.
class CountingView : public CommandsView {
public:
    // Counts each call, then places the row as the base view would; asked is mutable because
    // visualRect is const.
    QRect visualRect(const QModelIndex& index) const override
    {
        ++asked;
        return CommandsView::visualRect(index);
    }
    mutable int asked = 0;
};

// A replay turns every greyed row black at once; the rows off screen cost the window nothing.
TEST(CommandsViewTest, RowsChangedOffScreenAreNotLookedAt)
{
    constexpr int Lines = 500'000;
    litrion::CommandList list;
    list.replace(litrion::LineStore(std::vector<std::string>(Lines, "A->B")));
    CommandsModel model(list);
    list.setObserver(&model);
    CountingView view;
    view.setModel(&model);
    view.resize(200, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Three ranges are tried: empty at the end, the whole list, and its second half. Each must
    // place fewer than 1000 of the 500,000 rows.
    for (const auto& [begin, end] : {std::pair{Lines, Lines}, std::pair{0, Lines}, std::pair{Lines / 2, Lines}}) {
        view.asked = 0;
        model.setRoute(begin, end);
        EXPECT_LT(view.asked, 1000) << begin << "–" << end;
    }
    // model is destroyed before list, so the list must stop pointing at it first.
    list.setObserver(nullptr);
}

TEST_F(BigFiles, AMoveMadeWhileTheReplayIsWorkedOutWinsOverIt)
{
    load(commandLines(60'000));
    trigger("RunProgramAction");
    // A move made while the replay is worked out wins, so the replay's result is dropped without a
    // message.
    trigger("FillCAction");
    QTest::qWait(500);  // long enough for the replay to have arrived, had it not been dropped
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(form.session().movesMade(), 1);
    // Only the fill of C took effect, on top of the starting amounts.
    EXPECT_EQ(amounts(), (std::array<int, 3>{8, 0, 3}));
    const QProgressDialog* progress = form.findChild<QProgressDialog*>(QStringLiteral("ReplayProgressDialog"));
    EXPECT_TRUE(progress == nullptr || !progress->isVisible());
}

TEST_F(BigFiles, ALongLineIsShownCutAndKeptWhole)
{
    // A 4 MiB line stays whole in the session. Both its displayed and its accessible text are cut
    // below 600 characters and end in an ellipsis.
    const std::string line = "Наполни " + std::string(4 << 20, 'A');
    load(line + "\r\nA->B\r\n");
    EXPECT_EQ(form.session().commands().line(0), line);
    for (int role : {int(Qt::DisplayRole), int(Qt::AccessibleTextRole)}) {
        const QString text = shown(0, role).toString();
        EXPECT_LT(text.size(), 600) << role;
        EXPECT_TRUE(text.startsWith(QStringLiteral("Наполни AAA"))) << role;
        EXPECT_TRUE(text.endsWith(QChar(0x2026))) << role;
    }
    EXPECT_EQ(shown(1).toString(), QStringLiteral("A->B"));
}

TEST_F(BigFiles, ALineCutInsideALetterShowsNoBrokenLetter)
{
    // 511 ASCII bytes come before a two-byte letter. The letter would straddle the cut, so it is
    // dropped whole and only the ellipsis follows.
    load(std::string(511, 'x') + "Ж" + std::string(100, 'y') + "\n");
    const QString text = shown(0).toString();
    EXPECT_FALSE(text.contains(QChar::ReplacementCharacter));
    EXPECT_EQ(text, QString(511, QLatin1Char('x')) + QChar(0x2026));
}

TEST_F(BigFiles, ABigFileIsReadBesideTheWindowIntoTheSameLines)
{
    // 300,000 command lines plus 1000 empty ones make 301,000 lines. Index 299999 is the last
    // command, A->C, since 299999 % 6 is 5.
    const std::string bytes = commandLines(300'000) + std::string(1000, '\n');
    load(bytes);
    EXPECT_EQ(form.session().commands().count(), 301'000);
    EXPECT_EQ(form.session().commands().line(299'999), "A->C");
    EXPECT_EQ(form.session().commands().line(300'999), "");
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

} // namespace
