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
    form.OpenFile(files.write(QStringLiteral("t1.ltsk"), "Задача\n7\n3\n"));
    EXPECT_EQ(form.session().capacities()[0], 7);
    trigger("SaveProgramAction");
    EXPECT_EQ(dialogs.requests.back().fileName, QStringLiteral("t1"));
    form.OpenFile(files.write(QStringLiteral("a.lprg"), "A->B\n"));
    EXPECT_EQ(lines(), Lines{"A->B"});
    form.OpenFile(files.write(QStringLiteral("notes.txt"), "x"));
    form.OpenFile(files.path(QStringLiteral("missing.ltsk")));
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("не задание")));
    EXPECT_TRUE(dialogs.messages[1].startsWith(QStringLiteral("Не удалось прочитать файл")));
}

// A pupil's algorithm opened from a file manager is shown against its task: the one of the
// same name beside it, as the save proposes names.
TEST_F(OpeningFiles, AnAlgorithmOpenedAloneBringsItsTaskFromBesideIt)
{
    files.write(QStringLiteral("06-3-5-4.ltsk"), "Отмерьте 4 л\n3\n5\n");
    const QString pupil = files.write(QStringLiteral("06-3-5-4.lprg"), "Наполни B\r\nB->A\r\n");
    form.OpenFile(pupil);
    EXPECT_EQ(form.session().taskText(), "Отмерьте 4 л");
    EXPECT_EQ(form.session().capacities(), (litrion::Amounts{3, 5, 0}));
    EXPECT_EQ(lines(), (Lines{"Наполни B", "B->A"}));
    EXPECT_EQ(amounts(), (std::array{0, 0, 0}));
    trigger("RunProgramAction");
    EXPECT_EQ(amounts(), (std::array{3, 2, 0})) << "replayed on the task's vessels";
    trigger("SaveProgramAction");
    EXPECT_EQ(dialogs.requests.back().fileName, QStringLiteral("06-3-5-4"));
    EXPECT_TRUE(dialogs.messages.filter(QStringLiteral("Ошибка")).isEmpty());

    TForm1 fresh{&dialogs};
    fresh.show();
    fresh.OpenFile(files.write(QStringLiteral("alone.lprg"), "A->B\r\n"));
    EXPECT_EQ(fresh.session().capacities(), (litrion::Amounts{8, 5, 3}));
    EXPECT_EQ(fresh.session().commands().lines(), Lines{"A->B"});
    const QString freshStatus = fresh.findChild<QLabel*>(QStringLiteral("StatusLine"))->text();
    EXPECT_TRUE(freshStatus.contains(
        QStringLiteral("алгоритм показан для сосудов по умолчанию: задания «alone.ltsk» рядом нет")))
        << freshStatus.toStdString();
}

TEST_F(OpeningFiles, ExamplesMenuListsTheCollectionAndLoadsLikeATask)
{
    auto* menu = form.findChild<QMenu*>(QStringLiteral("ExamplesMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->actions().isEmpty()) << "nothing is read before the menu opens";
    emit menu->aboutToShow();
    ASSERT_GE(menu->actions().size(), 20);
    QAction* first = menu->actions().constFirst();
    const QString path = first->data().toString();
    first->trigger();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Литрион - ") + path);
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("TopPanel"))->text(), first->text());
    trigger("SaveProgramAction");
    EXPECT_EQ(dialogs.requests.back().fileName, QFileInfo(path).completeBaseName());
}

} // namespace
