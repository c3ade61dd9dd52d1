/*
 * Records the amounts after each of five moves, then checks that each undo gives back the earlier
 * amounts and prefix of command lines, that redo replays them, and that a reset is undone in one
 * step.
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

class Undo : public Coaching {};

TEST_F(Undo, UndoAndRedoRestoreExactly)
{
    EXPECT_FALSE(action("UndoAction")->isEnabled());
    EXPECT_FALSE(action("RedoAction")->isEnabled());
    const char* moves[] = {"FillAAction", "AtoBAction", "BtoCAction", "FillCAction", "CtoAAction"};
    std::vector<std::array<int, 3>> states{amounts()};
    for (const char* move : moves) {
        trigger(move);
        states.push_back(amounts());
    }
    const Lines all = lines();
    // The first undo, at i = 4, must leave states[4], the amounts after four moves, and the first
    // four lines.
    for (int i = 4; i >= 0; --i) {
        trigger("UndoAction");
        EXPECT_EQ(amounts(), states[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(lines(), Lines(all.begin(), all.begin() + i));
    }
    EXPECT_FALSE(action("UndoAction")->isEnabled());
    trigger("RedoAction");
    trigger("RedoAction");
    EXPECT_EQ(amounts(), states[2]);
    EXPECT_EQ(lines(), Lines(all.begin(), all.begin() + 2));
    EXPECT_EQ(form.session().commands().selected(), 1);
    trigger("EmptyAAction");  // a new move clears what could be redone
    EXPECT_FALSE(action("RedoAction")->isEnabled());
    const std::array<int, 3> beforeReset = amounts();
    trigger("ResetAction");
    trigger("UndoAction");  // a reset is taken back whole
    EXPECT_EQ(amounts(), beforeReset);
    // Two redone lines plus EmptyA make three, so the reset left no line behind.
    EXPECT_EQ(lines().size(), 3u);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

} // namespace
