#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <functional>

#include "ClassCheckWindow.h"
#include "ElidedLabel.h"
#include "SeenText.h"
#include "StateMapWindow.h"
#include "TeacherDesk.h"
#include "WidgetDialogs.h"
#include "WindowFixture.h"

namespace {

// Markup as a hostile task file or file name would carry it: a picture that Qt would
// load, bold text, an entity, a mnemonic mark and Qt's mark of a modified window.
const QString Markup = QStringLiteral("<b>жирно</b> <img src=\"picture.png\"> &amp; & [*] <i>конец");
// The same in a file name, which holds no "/".
const QString NameMarkup = QStringLiteral("<b>жирно <img src=picture.png> &amp; & [*] <i>конец");

class PlainText : public WindowFixture {
protected:
    // A first line too long for the window, so that it is cut and shown whole in a tooltip.
    QString longLine() const { return Markup + QStringLiteral(" слова").repeated(60); }

    QString loadEvilTask()
    {
        const QString path = files.write(NameMarkup + QStringLiteral(".ltsk"), longLine().toStdString() + "\n8\n5\n3\n");
        triggerWithFile("LoadTaskAction", path);
        return path;
    }
    ElidedLabel* topPanel() { return form.findChild<ElidedLabel*>(QStringLiteral("TopPanel")); }
    QLabel* label(const char* name) { return form.findChild<QLabel*>(QString::fromLatin1(name)); }

    // The tooltip the pointer resting on `widget` shows, as the reader sees it.
    static QString hoveredToolTip(QWidget* widget)
    {
        const QPoint inside = widget->rect().center();
        QHelpEvent event(QEvent::ToolTip, inside, widget->mapToGlobal(inside));
        QApplication::sendEvent(widget, &event);
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("QTipLabel") && window->isVisible())
                return seenText(*static_cast<QLabel*>(window));
        return {};
    }
};

// Every place that shows a text from a file, a file name or the command line, with
// what it shows against what the file says.
TEST_F(PlainText, EveryPlaceShowsFileTextsLetterForLetter)
{
    struct Place {
        const char* name;
        std::function<QString()> seen;
        QString expected;
    };
    const QString path = loadEvilTask();
    ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('\n').toStdString();
    const QString fileName = NameMarkup + QStringLiteral(".ltsk");
    const Place places[] = {
        {"task line", [&] { return seenText(*topPanel()); }, longLine()},
        {"task line's tooltip", [&] { return seenText(topPanel()->toolTip()); }, longLine()},
        {"window title", [&] { return form.windowHandle()->title(); }, QStringLiteral("Литрион - ") + path},
    };
    for (const Place& place : places)
        EXPECT_EQ(place.seen(), place.expected) << place.name;

    // A file that is no task is named in the message and in the status line.
    const QString bad = files.write(NameMarkup + QStringLiteral(" плохое.ltsk"), "Задание\nвосемь\n");
    triggerWithFile("LoadTaskAction", bad);
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_TRUE(dialogs.messages.last().contains(bad)) << dialogs.messages.last().toStdString();

    // An algorithm with no task beside it: the status line names the task it looked for.
    form.OpenFile(files.write(QStringLiteral("alone ") + NameMarkup + QStringLiteral(".lprg"), "A->B\n"));
    QLabel* status = label("StatusLine");
    EXPECT_TRUE(seenText(*status).contains(QStringLiteral("«alone ") + fileName + QStringLiteral("»")))
        << status->text().toStdString();
    for (const QLabel* shown : {static_cast<QLabel*>(topPanel()), status})
        EXPECT_EQ(shown->textFormat(), Qt::PlainText) << shown->objectName().toStdString();
}

// The pointer resting on the cut task line shows its whole text, not a picture it names
// (a picture from /dev/zero or a FIFO would fill the memory or block the window).
TEST_F(PlainText, TheTaskLinesTooltipInTheRealWindowIsPlain)
{
    loadEvilTask();
    ASSERT_NE(topPanel()->shownText(), topPanel()->text()) << "not cut: no tooltip to look at";
    EXPECT_EQ(hoveredToolTip(topPanel()), longLine());
    QToolTip::hideText();
}

// The windows' own labels that may quote a reason or a name show it as written.
TEST_F(PlainText, MessageBoxesAndTheMapsLineArePlain)
{
    // The real message box, closed as soon as it is shown.
    Qt::TextFormat format = Qt::RichText;
    QString text;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            format = box->textFormat();
            text = box->text();
            box->accept();
        }
    });
    WidgetDialogs().showMessage(&form, Markup);
    EXPECT_EQ(seenText(text, format), Markup);

    trigger("MapAction");
    auto* map = form.findChild<StateMapWindow*>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->findChild<QLabel*>(QStringLiteral("StateMapStatus"))->textFormat(), Qt::PlainText);
}

// A pupil's work named with markup and holding a line of it: the class table's tooltips,
// which show a cell whole, show the name and the line as written.
TEST_F(PlainText, TheClassTablesTooltipsArePlain)
{
    const QString task = files.write(QStringLiteral("task.ltsk"), "Отмерьте 4 л\n8\n5\n3\n");
    QDir().mkpath(files.path(QStringLiteral("class")));
    files.write(QStringLiteral("class/") + NameMarkup + QStringLiteral(".lprg"), "Наполни A\n" + Markup.toStdString() + "\n");
    form.teacher().openClassCheck(task, {files.path(QStringLiteral("class"))});
    ClassCheckWindow& window = form.teacher().classCheck();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.grading() && window.graded(); }, 20000));
    const QAbstractItemModel& model = *window.table()->model();
    ASSERT_EQ(model.rowCount(), 1);
    int quoted = 0;
    for (int column = 0; column < model.columnCount(); ++column) {
        const QModelIndex cell = model.index(0, column);
        const QString tip = model.data(cell, Qt::ToolTipRole).toString();
        if (tip.isEmpty())
            continue;
        EXPECT_EQ(seenText(tip), model.data(cell, Qt::DisplayRole).toString()) << column;
        quoted += seenText(tip).contains(QStringLiteral("<b>жирно")) ? 1 : 0;
    }
    EXPECT_GE(quoted, 1) << "neither the name nor the line is in a tooltip";
}

} // namespace
