// litrion-tool make FOLDER: a worksheet of new tasks, their files and their answers.
#include "Commands.h"

#include <QJsonArray>
#include <QJsonObject>

#include "Bytes.h"
#include "FileIO.h"
#include "InputFiles.h"
#include "NativePath.h"
#include "OptionValues.h"
#include "ToolOutput.h"
#include "Worksheet.h"
#include "WorksheetFiles.h"

namespace litrion::tool {

namespace {

// Option names without the leading dashes, shared by makeSyntax when declaring the options and by
// make when looking them up.
const QString CountOption = QStringLiteral("count");
const QString MovesOption = QStringLiteral("moves");
const QString VesselsOption = QStringLiteral("vessels");
const QString CapacityOption = QStringLiteral("capacity");
const QString SeedOption = QStringLiteral("seed");

// "8-12" or "8": both ends included.
std::pair<int, int> parseRange(const QString& text, const QString& option)
{
    // The name with dashes is what error messages show, so "moves" becomes "--moves".
    const QString name = QStringLiteral("--") + option;
    // Because the split is on every '-', "8" gives one part, {8, 8}; "8-12" gives two, {8, 12};
    // "1-2-3" gives three and is refused. "-5" splits into "" and "5", and parseInteger refuses
    // the empty part, so a negative bound cannot be written here.
    const QStringList ends = text.split(QLatin1Char('-'));
    if (ends.size() == 1) {
        const int value = parseInteger(ends[0], name);
        return {value, value};
    }
    if (ends.size() != 2)
        throw UsageError(QStringLiteral("%1: нужно число или два через дефис, например 8-12, а не «%2»")
                             .arg(name, visibleControls(text)));
    // Both ends are parsed separately, and their order is not checked here; "12-8" returns {12,
    // 8}.
    return {parseInteger(ends[0], name), parseInteger(ends[1], name)};
}

} // namespace

// Options that are left out keep the defaults of WorksheetOptions, which the help text states.
CommandSyntax makeSyntax()
{
    return {QStringLiteral("make"),
        QStringLiteral("ПАПКА [--count N] [--moves MIN-MAX] [--vessels 2|3|2-3] [--capacity MIN-MAX] [--seed N]"),
        QStringLiteral("Сборник новых задач: N разных задач с двумя или тремя сосудами, каждая решается за\n"
                       "заданное наименьшее число ходов и без любого из своих сосудов не решается так же\n"
                       "быстро. В папку пишутся файлы задач task-01.ltsk…, список index.txt, лист для\n"
                       "печати worksheet.pdf (условие, сосуды в масштабе, графы для ходов) и ответы\n"
                       "answers.pdf (наименьшее число ходов и одно кратчайшее решение). Одно и то же\n"
                       "--seed даёт тот же сборник.\n"
                       "Код 0, если составлены все N задач; 1, если меньше или файл не записан."),
        1, 1,
        {QCommandLineOption(CountOption, QStringLiteral("число задач (по умолчанию 10)"), QStringLiteral("N")),
            QCommandLineOption(MovesOption, QStringLiteral("наименьшее число ходов, от и до (по умолчанию 4-8)"),
                QStringLiteral("MIN-MAX")),
            QCommandLineOption(VesselsOption, QStringLiteral("сосудов в задаче: 2, 3 или 2-3 (по умолчанию 2-3)"),
                QStringLiteral("2|3|2-3")),
            QCommandLineOption(CapacityOption, QStringLiteral("вместимости сосудов в литрах (по умолчанию 2-15)"),
                QStringLiteral("MIN-MAX")),
            QCommandLineOption(SeedOption, QStringLiteral("начало случайного выбора (по умолчанию 1)"),
                QStringLiteral("N"))}};
}

QString makeSummary()
{
    return QStringLiteral("сборник новых задач: файлы, лист для печати и ответы");
}

int make(const CommandParser& parser, ToolOutput& output)
{
    // Starts from the defaults of WorksheetOptions; each option given overwrites only its own
    // fields.
    WorksheetOptions options;
    if (parser.isSet(CountOption))
        options.count = parseInteger(parser.value(CountOption), QStringLiteral("--count"));
    if (parser.isSet(MovesOption))
        std::tie(options.minFewest, options.maxFewest) = parseRange(parser.value(MovesOption), MovesOption);
    if (parser.isSet(VesselsOption))
        std::tie(options.minVessels, options.maxVessels) = parseRange(parser.value(VesselsOption), VesselsOption);
    if (parser.isSet(CapacityOption))
        std::tie(options.minCapacity, options.maxCapacity) = parseRange(parser.value(CapacityOption), CapacityOption);
    // The seed is read as a signed 32-bit number, so a negative value is refused before widening.
    // Accepted seeds are therefore 0 to 2147483647.
    if (parser.isSet(SeedOption)) {
        const std::int32_t seed = parseInteger(parser.value(SeedOption), QStringLiteral("--seed"));
        if (seed < 0)
            throw UsageError(QStringLiteral("--seed: нужно неотрицательное число"));
        options.seed = static_cast<std::uint64_t>(seed);
    }
    // The combined check runs after every option is parsed, so limits that involve more than one
    // field are judged on the final values; a nonempty problem text becomes the usage error.
    if (const std::string problem = worksheetOptionsProblem(options); !problem.empty())
        throw UsageError(fromBytes(problem));

    // The worksheet is built completely before anything is written, and saveWorksheet returns the
    // paths it wrote, which feed both the JSON list and the file count.
    const Worksheet sheet = makeWorksheet(options);
    const QString folder = parser.arguments().constFirst();
    const QStringList written = saveWorksheet(sheet, folder);
    QJsonArray tasks;
    // Each task goes into the JSON as its capacities, its wording and its fewest number of moves.
    for (const WorksheetTask& task : sheet.tasks)
        tasks << QJsonObject{{"capacities", amountsJson(task.capacities)}, {"text", fromBytes(task.wording)},
            {"fewest", task.fewest}};
    QJsonArray files;
    for (const QString& path : written)
        files << readablePath(path);
    // The count shown is of the tasks actually built, which can be fewer than --count when the
    // sheet reports a shortfall.
    QString text = QStringLiteral("Составлено задач: %1\n").arg(sheet.tasks.size()) + worksheetIndexText(sheet);
    text += QStringLiteral("Записано в «%1» файлов: %2").arg(shownPath(folder)).arg(written.size());
    // An empty shortfall means every requested task was built. Otherwise the shortfall is printed
    // as an error, and the report and files are still produced.
    const bool complete = sheet.shortfall.empty();
    if (!complete)
        output.error(QStringLiteral("litrion-tool make: %1").arg(fromBytes(sheet.shortfall)));
    // "shortfall" is JSON null on success and holds the text otherwise, so the key is always
    // present.
    output.report(QJsonObject{{"ok", complete}, {"tasks", tasks}, {"files", files},
                      {"shortfall", complete ? QJsonValue() : QJsonValue(fromBytes(sheet.shortfall))}},
        text);
    // An incomplete sheet ends with Failed even though its files were written.
    return complete ? Success : Failed;
}

} // namespace litrion::tool
