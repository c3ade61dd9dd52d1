// Start-up of the trainer.
#include <QApplication>
#include <QCommandLineParser>
#include <QLibraryInfo>
#include <QTranslator>

#include "uabout.h"
#include "unit1.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Литрион"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.litrion.Litrion"));

    // Qt's own dialogs and buttons speak Russian when the translation is installed.
    QTranslator qtTranslator;
    if (qtTranslator.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    // The desktop passes the file a user double-clicked.
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Тренажёр задач на переливание"));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("файл"), QStringLiteral("задание (.ltsk) или алгоритм (.lprg)"),
                                 QStringLiteral("[файл]"));
    parser.process(app);

    TForm1 Form1;
    TAboutForm AboutForm(&Form1);
    Form1.setAboutHandler([&AboutForm] { AboutForm.exec(); });
    Form1.show();
    if (!parser.positionalArguments().isEmpty())
        Form1.OpenFile(parser.positionalArguments().constFirst());
    return QApplication::exec();
}
