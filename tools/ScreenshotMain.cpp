// Renders the main window with the default puzzle (or, with "about", the About window,
// or with "map", the state map after a few moves toward 4 litres) to a PNG, for the
// README and for looking at the layout.
#include <QAction>
#include <QApplication>
#include <QPixmap>
#include <cstdio>

#include "Session.h"
#include "StateMapWindow.h"
#include "SystemError.h"
#include "uabout.h"
#include "unit1.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 2 || args.size() > 3) {
        std::fprintf(stderr, "usage: litrion-screenshot OUT.png [about|map]\n");
        return 2;
    }
    installQtTranslations();
    TForm1 form;
    TAboutForm about(&form);
    QWidget* shown = &form;
    if (args.size() == 3 && args[2] == QLatin1String("about"))
        shown = &about;
    if (args.size() == 3 && args[2] == QLatin1String("map")) {
        // The pupil has set the goal and made three moves of the shortest way to it.
        form.show();
        form.session().setGoal(litrion::SolverGoal::anyVessel(4));
        for (litrion::Operation op : {litrion::Operation::AtoB, litrion::Operation::BtoC, litrion::Operation::CtoA})
            form.session().press(op);
        form.findChild<QAction*>(QStringLiteral("MapAction"))->trigger();
        shown = form.findChild<StateMapWindow*>();
        shown->resize(760, 560);  // wider than the room beside the trainer leaves
    }
    shown->show();
    QApplication::processEvents();
    if (!shown->grab().save(args[1])) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args[1]));
        return 1;
    }
    return 0;
}
