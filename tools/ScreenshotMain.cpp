// Renders the main window with the default puzzle to a PNG, for the README.
#include <QApplication>
#include <QLibraryInfo>
#include <QPixmap>
#include <QTranslator>
#include <cstdio>

#include "unit1.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: litrion-screenshot OUT.png\n");
        return 2;
    }
    TForm1 form;
    form.show();
    QApplication::processEvents();
    if (!form.grab().save(args[1])) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args[1]));
        return 1;
    }
    return 0;
}
