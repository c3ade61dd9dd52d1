// Renders the trainer's windows to PNG files for the README and the manual (F1), and
// for looking at the layout:
//   window  the main window with a task of the collection in progress: the goal set from
//           the task's text, a few moves of its shortest solution made
//   map     the state map of the default puzzle after three moves toward 4 litres
//   goal    the goal dialog over the task in progress
//   about   the About window
// Run from the source folder: the task is read from data/tasks.
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QPixmap>
#include <cstdio>
#include <memory>

#include "WayFinder.h"
#include "GoalAdvice.h"
#include "GoalDialog.h"
#include "Session.h"
#include "StateMapWindow.h"
#include "SystemError.h"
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

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    const QString kind = args.size() == 3 ? args[2] : QStringLiteral("window");
    static const QStringList kinds = {QStringLiteral("window"), QStringLiteral("map"), QStringLiteral("goal"),
                                      QStringLiteral("about")};
    if (args.size() < 2 || args.size() > 3 || !kinds.contains(kind)) {
        std::fprintf(stderr, "usage: litrion-screenshot OUT.png [window|map|goal|about]\n");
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
    shown->show();
    QApplication::processEvents();
    if (!shown->grab().save(args[1])) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args[1]));
        return 1;
    }
    return 0;
}
