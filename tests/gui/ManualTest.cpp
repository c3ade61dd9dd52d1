/*
 * Checks the manual window of the main form. It is made only when first asked for, it stays a
 * single window whether opened by F1 or from the help menu, its contents link every topic heading
 * through an anchor, every picture it shows loads from the program's resources, and it quotes the
 * coach's texts as the library builds them. Each test finds the window among the form's children,
 * so the manual must be created as a child of the form. After the first test, it is opened through
 * the "ManualAction" action.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>

#include "Bytes.h"
#include "CoachTexts.h"
#include "CountWords.h"
#include "ManualWindow.h"
#include "MoveJudgement.h"
#include "WindowFixture.h"

namespace {

class Manual : public WindowFixture {
protected:
    // findChild gives null until the manual has been opened, which is what lets the first test see
    // that nothing is made early.
    ManualWindow* manual() { return form.findChild<ManualWindow*>(); }
    // The markup is searched rather than the plain text because anchors and links only show up
    // there, as name and href attributes.
    QString html() { return manual()->browser()->toHtml(); }
};

// The manual costs nothing until asked for; F1 and the menu item then show one window.
TEST_F(Manual, OpensOnF1AndFromTheHelpMenuOnce)
{
    EXPECT_EQ(manual(), nullptr) << "made before it was asked for";
    QTest::keyClick(&form, Qt::Key_F1);
    ASSERT_NE(manual(), nullptr) << "F1 opened nothing";
    EXPECT_TRUE(manual()->isVisible());
    EXPECT_EQ(manual()->windowTitle(), QStringLiteral("Руководство"));

    manual()->close();
    QMenu* help = nullptr;
    // The help menu is found by its visible text, mnemonic ampersand included, so changing that
    // text makes the test fail at the assertion below.
    for (QAction* menu : form.menuBar()->actions())
        if (menu->text() == QStringLiteral("&Справка"))
            help = menu->menu();
    ASSERT_NE(help, nullptr);
    QStringList items;
    for (QAction* item : help->actions())
        items << (item->isSeparator() ? QStringLiteral("—") : item->text());
    EXPECT_EQ(items, QStringList({QStringLiteral("О программе"), QStringLiteral("—"), QStringLiteral("Руководство")}));
    // The last item is the manual entry, as the list comparison above has just shown.
    help->actions().constLast()->trigger();
    EXPECT_TRUE(manual()->isVisible());
    // Reopening must reuse the closed window, not make a second one.
    EXPECT_EQ(form.findChildren<ManualWindow*>().size(), 1);
}

// Each topic a pupil or a teacher looks for has its heading, and the contents link to it.
TEST_F(Manual, CoversEveryTopicWithContentsLinks)
{
    trigger("ManualAction");
    const QString text = manual()->browser()->toPlainText();
    struct Topic {
        const char* heading;
        const char* anchor;
    };
    for (const Topic& topic : {Topic{"Ходы и клавиши", "moves"}, Topic{"Пример: от первого хода до цели", "example"},
                               Topic{"Цель", "goal"}, Topic{"Подсказки", "hints"}, Topic{"Сохранить решение", "save"},
                               Topic{"Карта состояний", "map"}, Topic{"Задачи из задачника", "tasks"},
                               Topic{"Файлы", "files"}, Topic{"Для учителя: отчёт по классу", "teacher"},
                               Topic{"Проверка работ", "check-class"}, Topic{"Новая задача", "new-task"},
                               Topic{"Сборник задач", "worksheet"}}) {
        // A heading counts only as a whole line of the plain text, with a newline on each side, so
        // a heading that appears inside a sentence does not pass.
        EXPECT_TRUE(text.contains(QStringLiteral("\n%1\n").arg(QString::fromUtf8(topic.heading))))
            << "no heading " << topic.heading;
        EXPECT_TRUE(html().contains(QStringLiteral("href=\"#%1\"").arg(QLatin1String(topic.anchor))))
            << "no link to " << topic.anchor;
        EXPECT_TRUE(html().contains(QStringLiteral("name=\"%1\"").arg(QLatin1String(topic.anchor))))
            << "no anchor " << topic.anchor;
    }
    // The keys are the window's own: every shortcut of an action is named in the manual.
    for (QAction* action : form.actions()) {
        if (!action->shortcut().isEmpty()) {
            // The shortcut is spelt as NativeText, the way the platform the test runs on displays
            // it, so the manual has to use that spelling.
            EXPECT_TRUE(text.contains(action->shortcut().toString(QKeySequence::NativeText)))
                << action->objectName().toStdString() << " " << action->shortcut().toString().toStdString();
        }
    }
}

// Every picture the manual shows is built into the program.
TEST_F(Manual, PicturesAreBuiltIn)
{
    trigger("ManualAction");
    // The group captures the src attribute up to its closing quote.
    static const QRegularExpression image(QStringLiteral("<img src=\"([^\"]+)\""));
    QStringList pictures;
    for (auto it = image.globalMatch(html()); it.hasNext();)
        pictures << it.next().captured(1);
    EXPECT_GE(pictures.size(), 3);
    for (const QString& picture : pictures) {
        // A relative src is resolved against the browser's own source, so a picture named relative
        // to the manual still has to end up with the qrc scheme.
        const QUrl url = manual()->browser()->source().resolved(QUrl(picture));
        EXPECT_EQ(url.scheme(), QStringLiteral("qrc")) << picture.toStdString();
        // A colon in front of the URL path gives the resource path that QImage loads; a null image
        // means the picture is absent.
        EXPECT_FALSE(QImage(QLatin1Char(':') + url.path()).isNull()) << "missing picture " << picture.toStdString();
    }
}

// The manual quotes the coach's own words, so that a pupil finds on the screen what the
// manual says; words the program no longer uses are stale.
TEST_F(Manual, QuotesTheCoachsOwnWords)
{
    trigger("ManualAction");
    const QString text = manual()->browser()->toPlainText();
    using litrion::MoveJudgement;
    QStringList quoted;
    for (const MoveJudgement judgement : {MoveJudgement{MoveJudgement::Closer}, MoveJudgement{MoveJudgement::NotCloser},
                                          MoveJudgement{MoveJudgement::NothingChanged}, MoveJudgement{MoveJudgement::Returned, 2}})
        quoted << fromBytes(litrion::judgementText(judgement));
    // The distance phrase is built from the library's text for three moves, and the first of its
    // shorter statuses is quoted too. Each quoted phrase must appear between guillemets.
    const QString distance = QStringLiteral("до цели минимум ") + fromBytes(litrion::movesText(3));
    quoted << distance << fromBytes(litrion::shorterStatuses(distance.toStdString()).front());
    for (const QString& words : quoted)
        EXPECT_TRUE(text.contains(QStringLiteral("«%1»").arg(words))) << words.toStdString();
    // These phrases must not appear anywhere in the manual.
    for (const char* stale : {"не приближает", "недостижимо", "не меньше"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(stale))) << stale;
}

} // namespace
