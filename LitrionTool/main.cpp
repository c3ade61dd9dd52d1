#include <QCoreApplication>
#include <QGuiApplication>
#include <memory>
#include <QTextStream>
#include <cstdio>
#include <new>
#include <unistd.h>

#include "NativePath.h"
#include "ParserTexts.h"
#include "SystemError.h"
#include "Tool.h"
#include "UnfinishedSave.h"
#include "ToolOutput.h"

namespace {

// When even the report of a failure finds no memory, a text made in advance is written.
int outOfMemory(bool json)
{
    static const char jsonText[] = "{\"ok\":false,\"error\":\"litrion-tool: не хватило памяти\"}\n";
    static const char plainText[] = "litrion-tool: не хватило памяти\n";
    if (json)
        (void)!::write(STDOUT_FILENO, jsonText, sizeof jsonText - 1);
    else
        (void)!::write(STDERR_FILENO, plainText, sizeof plainText - 1);
    return litrion::tool::Failed;
}

} // namespace

int main(int argc, char* argv[])
{
    using namespace litrion::tool;
    StandardOutput::keepStandardStreamsTaken();
    // A size limit or a closed pipe fails a write with a reason instead of killing the tool,
    // and Ctrl+C leaves no half-written temporary file.
    litrion::unfinishedsave::installSignalHandlers();

    // Pages of PDF need fonts, which only a QGuiApplication has; it needs no screen.
    std::unique_ptr<QCoreApplication> app;
    if (needsFonts(nativeArguments(argc, argv, 1))) {
#ifndef _WIN32
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
        // Qt's notes on starting without a desktop session (no runtime folder) are
        // nothing the user asked about: the tool's standard error carries only its own words.
        // A platform that cannot start at all still says so.
        static QtMessageHandler previous = nullptr;
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (type != QtCriticalMsg && type != QtFatalMsg)
                return;
            if (previous)
                previous(type, context, text);
            else
                std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        });
        app = std::make_unique<QGuiApplication>(argc, argv);
        qInstallMessageHandler(previous);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    installQtTranslations();
    litrion::ParserTexts parserTexts;
    QCoreApplication::installTranslator(&parserTexts);

    StandardOutput standardOutput(STDOUT_FILENO);
    QTextStream out(&standardOutput);
    StandardOutput standardError(STDERR_FILENO);
    QTextStream err(&standardError);
    ToolOutput output(out, err);
    int code = Failed;
    try {
        code = Tool().run(nativeArguments(argc, argv, 1), output);
        output.flush();
        out.flush();
    } catch (const std::bad_alloc&) {
        return outOfMemory(output.json());
    }
    if (standardOutput.failure() != 0) {
        output.error(QStringLiteral("litrion-tool: не удалось вывести ответ: %1").arg(systemErrorText(standardOutput.failure())));
        return Failed;
    }
    return code;
}
