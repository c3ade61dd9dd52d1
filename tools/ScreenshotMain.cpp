// Renders the trainer's windows to PNG files for the README and the manual (F1), and
// for looking at the layout:
//   window  the main window with a task of the collection in progress: the goal set from
//           the task's text, a few moves of its shortest solution made
//   map     the state map of the default puzzle after three moves toward 4 litres
//   goal    the goal dialog over the task in progress
//   about   the About window
//   class   «Проверка работ» with a small class marked
//   work    the trainer showing a pupil's work opened from that class, a few steps made
//   editor  «Новая задача» warning that the wording reads as another goal than meant
//   worksheet «Сборник задач» after a set of tasks was made
// Run from the source folder: the task is read from data/tasks.
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "WayFinder.h"
#include "GoalAdvice.h"
#include "GoalDialog.h"
#include "Session.h"
#include "StateMapWindow.h"
#include "SystemError.h"
#include "ClassCheckWindow.h"
#include "TaskEditorWindow.h"
#include "TeacherDesk.h"
#include "WorksheetDialog.h"
#include "uabout.h"
#include "unit1.h"

namespace {

using litrion::Operation;

// The coach searches off the GUI thread; the status line shows its figures once it is done.
void waitForCoach(TForm1& form)
{
    const QDeadlineTimer deadline(10000);
    while (!form.wayFinder().ready() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

// "Отмерьте 4 л" with 8, 5 and 3 litres, empty at the start: three of its six moves made.
void taskInProgress(TForm1& form)
{
    form.show();
    form.OpenFile(QStringLiteral("data/tasks/07-8-5-3-4.ltsk"));
    litrion::Session& session = form.session();
    session.setGoal(litrion::proposedGoal(session.taskText(), session.capacities()));
    for (Operation op : {Operation::FillB, Operation::BtoC, Operation::EmptyC})
        session.press(op);
    waitForCoach(form);
}

QWidget* stateMap(TForm1& form)
{
    // The pupil has set the goal and made three moves of the shortest way to it.
    form.show();
    form.session().setGoal(litrion::SolverGoal::anyVessel(4));
    for (Operation op : {Operation::AtoB, Operation::BtoC, Operation::CtoA})
        form.session().press(op);
    form.findChild<QAction*>(QStringLiteral("MapAction"))->trigger();
    QWidget* map = form.findChild<StateMapWindow*>();
    map->resize(760, 560);  // wider than the room beside the trainer leaves
    return map;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

void waitFor(const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(20000);
    while (!done() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

// A class of six pupils on "Отмерьте 4 л", and a list that is no work, marked.
ClassCheckWindow& markedClass(TForm1& form, const QTemporaryDir& dir)
{
    const QString folder = dir.filePath(QStringLiteral("6Б"));
    QDir().mkpath(folder);
    writeFile(dir.filePath(QStringLiteral("задание.ltsk")),
        "Имеются пустые сосуды 8, 5 и 3 л, кран и раковина. Отмерьте 4 л.\n8\n5\n3\n");
    const std::pair<const char*, const char*> pupils[] = {
        {"Иванов Петя", "Наполни B\nB->C\nC->A\nB->C\nНаполни B\nB->C\n"},
        {"Кузнецов Вася", "Наполни B\nB->C\nC->A\nB->C\nНаполни B\nB->C\nВася\n"},
        {"Петров Саша", "Наполни A\nA->B\n"},
        {"Романова Катя", "Наполни A\nA->B\nB->C\nC->A\nB->C\nA->B\nB->C\n"},
        {"Сидорова Аня", "Наполни B\nB -> C\nC->A\n"},
        {"Смирнов Дима", "Наполни A\nВылей A\nНаполни A\nВылей A\nНаполни B\nB->C\nC->A\nB->C\nНаполни B\nB->C\n"},
    };
    for (const auto& [name, lines] : pupils)
        writeFile(QStringLiteral("%1/%2.lprg").arg(folder, QString::fromUtf8(name)), lines);
    writeFile(folder + QStringLiteral("/список.txt"), "список класса\n");
    form.show();
    form.teacher().openClassCheck(dir.filePath(QStringLiteral("задание.ltsk")), {folder});
    ClassCheckWindow& window = form.teacher().classCheck();
    waitFor([&] { return !window.grading() && window.graded() != nullptr; });
    return window;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    const QString kind = args.size() == 3 ? args[2] : QStringLiteral("window");
    static const QStringList kinds = {QStringLiteral("window"), QStringLiteral("map"), QStringLiteral("goal"),
        QStringLiteral("about"), QStringLiteral("class"), QStringLiteral("work"), QStringLiteral("editor"),
        QStringLiteral("worksheet")};
    if (args.size() < 2 || args.size() > 3 || !kinds.contains(kind)) {
        std::fprintf(stderr, "usage: litrion-screenshot OUT.png [window|map|goal|about|class|work|editor|worksheet]\n");
        return 2;
    }
    installQtTranslations();
    TForm1 form;
    TAboutForm about(&form);
    QWidget* shown = &form;
    std::unique_ptr<GoalDialog> goal;
    if (kind == QLatin1String("window"))
        taskInProgress(form);
    if (kind == QLatin1String("map"))
        shown = stateMap(form);
    if (kind == QLatin1String("goal")) {
        taskInProgress(form);
        goal = std::make_unique<GoalDialog>(*form.session().goal(), form.session().capacities(), &form);
        shown = goal.get();
    }
    if (kind == QLatin1String("about"))
        shown = &about;
    const QTemporaryDir scratch;
    if (kind == QLatin1String("class"))
        shown = &markedClass(form, scratch);
    if (kind == QLatin1String("work")) {
        ClassCheckWindow& window = markedClass(form, scratch);
        window.table()->selectRow(3);  // Романова Катя
        window.openCurrent();
        for (int step = 0; step < 4; ++step)
            form.StepActionExecute();
        window.hide();
        // The trainer with its map beside it, the pupil's path over a shortest way.
        auto* map = form.findChild<StateMapWindow*>();
        map->resize(480, form.height());
        QApplication::processEvents();
        const QPixmap trainer = form.grab();
        const QPixmap beside = map->grab();
        QPixmap both(trainer.width() + beside.width(), std::max(trainer.height(), beside.height()));
        both.fill(Qt::white);
        QPainter painter(&both);
        painter.drawPixmap(0, 0, trainer);
        painter.drawPixmap(trainer.width(), 0, beside);
        painter.end();
        if (!both.save(args[1])) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(args[1]));
            return 1;
        }
        return 0;
    }
    if (kind == QLatin1String("editor")) {
        TaskEditorWindow& editor = form.teacher().taskEditor();
        editor.setWording(QStringLiteral("Есть сосуды 8, 5 и 3 л. Отмерьте 4 л."));
        editor.setIntendedGoal(litrion::SolverGoal::inVessel(litrion::VesselB, 4));
        editor.refresh();
        waitFor([&] { return !editor.solving(); });
        shown = &editor;
    }
    if (kind == QLatin1String("worksheet")) {
        WorksheetDialog& sheet = form.teacher().worksheet();
        litrion::WorksheetOptions options;
        options.count = 12;
        options.seed = 2026;
        sheet.setOptions(options);
        sheet.setFolder(scratch.filePath(QStringLiteral("Сборник")));
        sheet.make();
        waitFor([&] { return !sheet.making(); });
        // The folder shown is one a teacher would pick, not the scratch one.
        sheet.setFolder(QStringLiteral("Документы/Сборник"));
        shown = &sheet;
    }
    shown->show();
    QApplication::processEvents();
    if (!shown->grab().save(args[1])) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args[1]));
        return 1;
    }
    return 0;
}
