// Renders the main window with the default puzzle (or, with "about", the About window)
// to a PNG, for the README and for looking at the layout.
#include <QApplication>
#include <QLibraryInfo>
#include <QPixmap>
#include <QTranslator>
#include <cstdio>

#include "uabout.h"
#include "unit1.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 2 || args.size() > 3) {
        std::fprintf(stderr, "usage: litrion-screenshot OUT.png [about]\n");
        return 2;
    }
    QTranslator qtTranslator;
    if (qtTranslator.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);
    TForm1 form;
    TAboutForm about(&form);
    QWidget* shown = &form;
    if (args.size() == 3 && args[2] == QLatin1String("about"))
        shown = &about;
    shown->show();
    QApplication::processEvents();
    if (!shown->grab().save(args[1])) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args[1]));
        return 1;
    }
    return 0;
}
