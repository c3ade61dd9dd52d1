/*
 * Checks, on the Coaching fixture's trainer window, that no two actions share a key sequence and
 * that undo, redo and step have their expected keys.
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

class Shortcuts : public Coaching {};

TEST_F(Shortcuts, NewCommandsHaveTheirOwnShortcuts)
{
    QSet<QKeySequence> seen;
    for (QAction* a : form.actions()) {
        // Actions without a key are skipped, so only keys that are set must be unique; a repeat is
        // reported under the later action's object name.
        if (a->shortcut().isEmpty())
            continue;
        EXPECT_FALSE(seen.contains(a->shortcut())) << a->objectName().toStdString();
        seen.insert(a->shortcut());
    }
    EXPECT_EQ(action("UndoAction")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    EXPECT_EQ(action("RedoAction")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
    EXPECT_EQ(action("StepAction")->shortcut(), QKeySequence(QStringLiteral("F8")));
}

} // namespace
