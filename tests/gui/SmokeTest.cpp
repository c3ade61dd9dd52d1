/*
 * Runs the trainer and its helper program end to end. The trainer's own file dialogs and message
 * boxes are answered by polling timers that find the active modal widget inside its event loop.
 * Separate processes are started without a display, and their help and version output is checked.
 * A timer is always armed before the action that opens its modal, because that action does not
 * return until the dialog is answered.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>

#include "NamedActions.h"
#include "TempFiles.h"
#include "unit1.h"

namespace {

// Waits for the next modal window of type T and hands it to `answer`, from inside its event loop.
template <typename T>
void answerNextModal(std::function<void(T*)> answer)
{
    // The timer lives on the heap because this function returns before the modal appears. It polls
    // every 10 ms and deletes itself once it has answered.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        // Ticks that find no modal, or one of another type, do nothing, so the timer waits through
        // other windows.
        if (auto* modal = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // The timer is stopped before answer runs. Otherwise a later tick could answer the
            // same dialog again while it is still active.
            timer->stop();
            timer->deleteLater();
            answer(modal);
        }
    });
    timer->start();
}

void chooseInFileDialog(const QString& path, QStringList* filters)
{
    // The filters pointer must outlive the dialog, because it is written only when the dialog
    // appears.
    answerNextModal<QFileDialog>([path, filters](QFileDialog* dialog) {
        *filters = dialog->nameFilters();
        // As a user types the name and presses Open or Save.
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
        static_cast<QDialog*>(dialog)->accept();
    });
}

// The real widgets, end to end: the file dialogs and the message box are answered as a user would.
TEST(Smoke, RealDialogsLoadATaskSaveAndReportAnError)
{
    TempFiles files;
    // A task file holds a title line and then three amounts. The title is later expected in the
    // top panel.
    const QString task = files.write("t1.ltsk", "Задача\n8\n5\n3\n");
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    QStringList filters;
    // This is armed before the load action, whose dialog then runs the timer in its own loop.
    chooseInFileDialog(task, &filters);
    triggerNamed(form, "LoadTaskAction");
    EXPECT_EQ(filters, QStringList{QStringLiteral("Задания (*.ltsk)")});
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Литрион - ") + task);
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("TopPanel"))->text(), QStringLiteral("Задача"));

    triggerNamed(form, "FillAAction");
    const QString saved = files.path("t1.lprg");
    chooseInFileDialog(saved, &filters);
    triggerNamed(form, "SaveProgramAction");
    EXPECT_EQ(filters, QStringList{QStringLiteral("Алгоритм (*.lprg)")});
    // The saved program is one command line ending in CRLF.
    EXPECT_EQ(TempFiles::read(saved), "Наполни A\r\n");

    // The C vessel is given capacity 0, so filling C cannot be done and the trainer reports it in
    // a message box.
    litrion::TBuckets withoutC = form.session().buckets();
    withoutC[2].MaxWater = 0;
    form.session().setPuzzle(withoutC);
    QString shown;
    answerNextModal<QMessageBox>([&shown](QMessageBox* box) {
        shown = box->windowTitle() + ": " + box->text();
        box->button(QMessageBox::Ok)->click();
    });
    triggerNamed(form, "FillCAction");
    EXPECT_EQ(shown, QStringLiteral("Литрион: Не могу"));
}

// Paths are quoted as they are: a file named "<h1>bad.ltsk" is no heading.
TEST(Smoke, MessagesShowPathsAsPlainText)
{
    TempFiles files;
    TForm1 form;
    form.show();
    // The bad task has a word where a number belongs, and the second path names a file that does
    // not exist. Each is expected to raise one message.
    const QString badTask = files.write("<h1>bad.ltsk", "<b>Задача</b>\n8\nпять\n");
    const QString missing = files.path("<i>нет</i>.lprg");
    // A new answer is armed for each path, because each timer answers only one modal.
    for (const QString& path : {badTask, missing}) {
        QString shown;
        Qt::TextFormat format = Qt::AutoText;
        answerNextModal<QMessageBox>([&](QMessageBox* box) {
            shown = box->text();
            format = box->textFormat();
            box->button(QMessageBox::Ok)->click();
        });
        // The message must quote the path exactly and be marked plain text, so the markup in the
        // name is not rendered.
        form.OpenFile(path);
        EXPECT_TRUE(shown.contains(path)) << shown.toStdString();
        EXPECT_EQ(format, Qt::PlainText) << path.toStdString();
    }
}

// From a terminal, without a display: the help is Russian but for the option names.
TEST(Smoke, TrainerHelpIsRussianThroughout)
{
    // Three spellings of the help request, all expected to give the same Russian text.
    for (const char* option : {"--help", "-?", "--help-all"}) {
        QProcess trainer;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // DISPLAY and the Qt platform choice are removed, so the trainer runs as it would from a
        // terminal with no display.
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        trainer.setProcessEnvironment(environment);
        trainer.start(QStringLiteral(LITRION_TRAINER_PATH), {QString::fromLatin1(option)});
        // The wait is capped at 60 seconds; a hang fails this option and stops the test.
        ASSERT_TRUE(trainer.waitForFinished(60000)) << option;
        EXPECT_EQ(trainer.exitCode(), 0) << option;
        const QString help = QString::fromUtf8(trainer.readAllStandardOutput());
        for (const char* part : {"Использование: litrion [параметры] [файл]\n", "Тренажёр задач на переливание", "Параметры:",
                                 "-?, -h, --help", "показать эту справку", "--version", "показать версию программы",
                                 "--check-class", "открыть «Проверку работ»", "Аргументы:", "задание (.ltsk) или алгоритм (.lprg)"})
            EXPECT_TRUE(help.contains(QString::fromUtf8(part))) << option << ": " << part << "\n" << help.toStdString();
        // A slash in the help would mean a file path was printed.
        EXPECT_FALSE(help.contains(QLatin1Char('/'))) << "a path of the build machine: " << help.toStdString();
        // Latin words are only the program's and the options' names and the extensions.
        static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
        QStringList latin;
        for (auto it = word.globalMatch(help); it.hasNext();)
            latin << it.next().captured();
        // The allowed words are the program's name, the option names and the two extensions.
        // Anything left after removing them fails the next check.
        latin.removeDuplicates();
        latin.removeAll(QStringLiteral("litrion"));
        latin.removeAll(QStringLiteral("help"));
        latin.removeAll(QStringLiteral("version"));
        latin.removeAll(QStringLiteral("check"));
        latin.removeAll(QStringLiteral("class"));
        latin.removeAll(QStringLiteral("ltsk"));
        latin.removeAll(QStringLiteral("lprg"));
        EXPECT_EQ(latin, QStringList()) << option << "\n" << help.toStdString();
    }
}

// Both programs tell their version the GNU way, from a terminal without a display: the
// name and the project's version on the first line, the licence below, status 0.
TEST(Smoke, ProgramsAnswerVersion)
{
    struct Case {
        const char* path;
        const char* name;
    };
    // The same version check runs for the trainer and for the tool.
    for (const Case& program : {Case{LITRION_TRAINER_PATH, "litrion"}, Case{LITRION_TOOL_PATH, "litrion-tool"}}) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        process.setProcessEnvironment(environment);
        process.start(QString::fromUtf8(program.path), {QStringLiteral("--version")});
        ASSERT_TRUE(process.waitForFinished(60000)) << program.name;
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << program.name;
        EXPECT_EQ(process.exitCode(), 0) << program.name;
        // Splitting "a\nb\n" gives "a", "b" and an empty last item. At least 4 items therefore
        // means three lines plus that empty item after the final newline.
        const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
        ASSERT_GE(lines.size(), 4) << program.name;
        EXPECT_EQ(lines[0], QStringLiteral("%1 %2").arg(QString::fromUtf8(program.name), QStringLiteral(LITRION_VERSION)));
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Copyright © "))) << lines[1].toStdString();
        EXPECT_TRUE(lines[2].contains(QStringLiteral("GPLv3+"))) << lines[2].toStdString();
        EXPECT_EQ(lines.last(), QString()) << "ends with one newline";
        // The version goes to standard output only; standard error must stay empty.
        EXPECT_EQ(process.readAllStandardError(), QByteArray()) << program.name;
    }
}

} // namespace
