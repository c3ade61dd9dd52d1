// Start-up of the trainer.
#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>

#include "DesktopIdentity.h"
#include "TeacherDesk.h"
#include "FileKind.h"
#include "NativePath.h"
#include "ParserTexts.h"
#include "SystemError.h"
#include "UnfinishedSave.h"
#include "VersionText.h"
#include "uabout.h"
#include "unit1.h"

#ifdef _WIN32
#include "WinConsole.h"
#include "WindowsApi.h"
#endif

namespace {

const QString CheckClassOption = QStringLiteral("check-class");

// The desktop passes the file a user double-clicked.
void describeArguments(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QStringLiteral("Тренажёр задач на переливание"));
    // Not Qt's own help option: its --help-all would list Qt's options, described in English only.
    parser.addOption(QCommandLineOption({QStringLiteral("?"), QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("показать эту справку")));
    parser.addOption(QCommandLineOption(QStringLiteral("version"), QStringLiteral("показать версию программы")));
    parser.addOption(QCommandLineOption(CheckClassOption,
        QStringLiteral("открыть «Проверку работ»; файлы тогда — задание и работы учеников (папки или .lprg)")));
    parser.addPositionalArgument(QStringLiteral("файл"), fileKindsText(),
                                 QStringLiteral("[файл]"));
}

// Help and the version are printed without a display, so they are answered before the GUI starts.
bool asksFor(int argc, char* argv[], std::initializer_list<const char*> options)
{
    for (int i = 1; i < argc; ++i)
        for (const char* option : options)
            if (std::strcmp(argv[i], option) == 0)
                return true;
    return false;
}

[[noreturn]] void showHelp(litrion::ParserTexts& parserTexts)
{
    // The usage line names the program as a user types it, not the path it was started from.
    char name[] = "litrion";
    char* arguments[] = {name, nullptr};
    int count = 1;
    QCoreApplication core(count, arguments);
    QCoreApplication::installTranslator(&parserTexts);
    QCommandLineParser parser;
    describeArguments(parser);
    parser.showHelp();  // prints the help and exits
}

} // namespace

int main(int argc, char* argv[])
{
    litrion::ParserTexts parserTexts;
#ifdef _WIN32
    // A graphical program has no console of its own: asked from one, it answers there. Only
    // then: a trainer attached to a console would end with it, and the pupil's work with it.
    if (asksFor(argc, argv, {"-h", "--help", "-?", "--help-all", "--version"}))
        litrion::win::useParentConsole();
#endif
    if (asksFor(argc, argv, {"-h", "--help", "-?", "--help-all"}))
        showHelp(parserTexts);
    if (asksFor(argc, argv, {"--version"})) {
        std::puts(versionText(QStringLiteral("litrion")).toUtf8().constData());
        return std::fflush(stdout) == 0 ? 0 : 1;
    }

    // A size limit or a closed pipe fails a write with a reason instead of killing the trainer
    // with the unsaved work, and a logout leaves no half-written temporary file.
    litrion::unfinishedsave::installSignalHandlers();
    QApplication app(argc, argv);
    litrion::desktop::applyIdentity();
#ifdef _WIN32
    // Held while the trainer runs (the system lets it go at the end): the installer and the
    // uninstaller wait for it, so that no file of a running trainer is replaced.
    CreateMutexW(nullptr, FALSE, L"" LITRION_TRAINER_MUTEX);
#endif

    // Qt's own dialogs, buttons and reasons for failures speak Russian when the translation is installed.
    installQtTranslations();

    QApplication::installTranslator(&parserTexts);
    QCommandLineParser parser;
    describeArguments(parser);
    // What Qt left of argv, byte for byte: a file name that is not UTF-8 still names its file.
    parser.process(nativeArguments(argc, argv));

    TForm1 Form1;
    // The About window is made when first asked for, not before the first screen: it is
    // the same window for the rest of the run, so its sayings still go round once each.
    std::unique_ptr<TAboutForm> AboutForm;
    Form1.setAboutHandler([&Form1, &AboutForm] {
        if (!AboutForm)
            AboutForm = std::make_unique<TAboutForm>(&Form1);
        AboutForm->exec();
    });
    Form1.show();
    QStringList files = parser.positionalArguments();
    if (parser.isSet(CheckClassOption)) {
        // The teacher's start: the class window over the trainer, with a task and works when named.
        const QString task = files.isEmpty() ? QString() : files.takeFirst();
        Form1.teacher().openClassCheck(task, files);
    } else if (!files.isEmpty()) {
        Form1.OpenFile(files.constFirst());
    }
    return QApplication::exec();
}
