// Start-up of the trainer.
#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "unit1.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Литрион"));

    // Qt's own dialogs and buttons speak Russian when the translation is installed.
    QTranslator qtTranslator;
    if (qtTranslator.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}
