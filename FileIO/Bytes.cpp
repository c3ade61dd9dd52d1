/*
 * Decodes UTF-8 bytes into a QString without dropping a leading byte-order mark, then rewrites the
 * characters a terminal would act on. C0 controls and DEL become their control pictures and C1
 * controls become U+FFFD. For the terminal, the invisible and direction-changing units in the
 * listed ranges become "<U+XXXX>" tags. visibleOnTerminal runs visibleControlsInLines first, so
 * its second pass sees no control characters.
 */
#include "Bytes.h"

#include <QStringDecoder>
#include <algorithm>

QString fromBytes(std::string_view bytes)
{
    // QString::fromUtf8 would drop a leading byte-order mark, and a line "\uFEFFA->B"
    // would then show as the command it is not.
    QStringDecoder decoder(QStringConverter::Utf8,
        QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

namespace {

constexpr char16_t ControlPictures = 0x2400;  // ␀ for NUL, then one picture per C0 character
constexpr char16_t DeletePicture = 0x2421;

QString withVisibleControls(QString text, bool keepLineBreaks)
{
    for (QChar& c : text) {
        const char16_t unit = c.unicode();
        // The picture is ControlPictures plus the unit, so a tab (0x09) becomes 0x2409; with
        // keepLineBreaks only '\n' is spared, and '\r' is still replaced.
        if (unit < 0x20 && !(keepLineBreaks && unit == u'\n'))
            c = QChar(char16_t(ControlPictures + unit));
        else if (unit == 0x7F)
            c = QChar(DeletePicture);
        else if (unit >= 0x80 && unit <= 0x9F)
            c = QChar::ReplacementCharacter;
    }
    return text;
}

} // namespace

QString visibleControls(QString text)
{
    return withVisibleControls(std::move(text), false);
}

QString visibleControlsInLines(QString text)
{
    return withVisibleControls(std::move(text), true);
}

namespace {

bool hidesOrTurns(char16_t unit)
{
    return unit == 0x061C || (unit >= 0x200B && unit <= 0x200F) || (unit >= 0x202A && unit <= 0x202E)
        || (unit >= 0x2060 && unit <= 0x2069) || unit == 0xFEFF;
}

} // namespace

QString visibleOnTerminal(QString text)
{
    text = visibleControlsInLines(std::move(text));
    // A text holding none of these units is returned as it is, with no copy built.
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return hidesOrTurns(c.unicode()); }))
        return text;
    QString shown;
    shown.reserve(text.size() + 16);
    for (const QChar c : text) {
        if (hidesOrTurns(c.unicode()))
            shown += QStringLiteral("<U+%1>").arg(QString::number(c.unicode(), 16).toUpper());
        else
            shown += c;
    }
    return shown;
}

QString printable(std::string_view bytes)
{
    return visibleControls(fromBytes(bytes));
}
