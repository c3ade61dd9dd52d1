/*
 * Answers Qt's translation lookups for the QCommandLineParser context alone, from a fixed table of
 * English source texts and their Russian forms. Any other context, a null text or a text not in
 * the table gives an empty string, which Qt treats as no translation.
 */
#include "ParserTexts.h"

#include <cstring>

namespace litrion {

namespace {

struct Translation {
    const char* source;
    const char* russian;
};

// Keyed by Qt's own source texts; a text missing here stays in English.
constexpr Translation ParserTranslations[] = {
    {"Unknown option '%1'.", "неизвестный параметр «%1»"},
    {"Unknown options: %1.", "неизвестные параметры: %1"},
    {"Missing value after '%1'.", "после «%1» нужно значение"},
    {"Unexpected value after '%1'.", "у параметра «%1» не бывает значения"},
    {"Usage: %1", "Использование: %1"},
    {"[options]", "[параметры]"},
    {"Options:", "Параметры:"},
    {"Arguments:", "Аргументы:"},
};

} // namespace

QString ParserTexts::translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
    int /*n*/) const
{
    if (context == nullptr || sourceText == nullptr || std::strcmp(context, "QCommandLineParser") != 0)
        return {};
    // A plain strcmp search through the eight entries; the first exact match wins.
    for (const Translation& translation : ParserTranslations)
        if (std::strcmp(sourceText, translation.source) == 0)
            return QString::fromUtf8(translation.russian);
    return {};
}

} // namespace litrion
