// Start-up of the trainer.
#include <QApplication>
#include <QCommandLineParser>
#include <csignal>
#include <cstring>

#include "FileKind.h"
#include "NativePath.h"
#include "ParserTexts.h"
#include "SystemError.h"
#include "uabout.h"
#include "unit1.h"

namespace {

// The desktop passes the file a user double-clicked.
void describeArguments(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QStringLiteral("Тренажёр задач на переливание"));
    // Not Qt's own help option: its --help-all would list Qt's options, described in English only.
    parser.addOption(QCommandLineOption({QStringLiteral("?"), QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("показать эту справку")));
    parser.addPositionalArgument(QStringLiteral("файл"), fileKindsText(),
                                 QStringLiteral("[файл]"));
}

// Help is printed without a display, so it is answered before the GUI starts.
bool asksForHelp(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
        for (const char* option : {"-h", "--help", "-?", "--help-all"})
            if (std::strcmp(argv[i], option) == 0)
                return true;
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    litrion::ParserTexts parserTexts;
    if (asksForHelp(argc, argv)) {
        QCoreApplication core(argc, argv);
        QCoreApplication::installTranslator(&parserTexts);
        QCommandLineParser parser;
        describeArguments(parser);
        parser.showHelp();  // prints the help and exits
    }

    // Beyond a file-size limit a save fails with a reason instead of killing the trainer.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Литрион"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.litrion.Litrion"));

    // Qt's own dialogs, buttons and reasons for failures speak Russian when the translation is installed.
    installQtTranslations();

    QApplication::installTranslator(&parserTexts);
    QCommandLineParser parser;
    describeArguments(parser);
    // What Qt left of argv, byte for byte: a file name that is not UTF-8 still names its file.
    parser.process(nativeArguments(argc, argv));

    TForm1 Form1;
    TAboutForm AboutForm(&Form1);
    Form1.setAboutHandler([&AboutForm] { AboutForm.exec(); });
    Form1.show();
    if (!parser.positionalArguments().isEmpty())
        Form1.OpenFile(parser.positionalArguments().constFirst());
    return QApplication::exec();
}
