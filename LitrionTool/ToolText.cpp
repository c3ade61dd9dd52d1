#include "ToolText.h"

#include <QStringDecoder>

namespace litrion::tool {

QString fromBytes(std::string_view bytes)
{
    // QString::fromUtf8 would drop a leading byte-order mark, and a task line "\uFEFFA->B"
    // would then print as the command it is not.
    QStringDecoder decoder(QStringConverter::Utf8,
        QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

QString printable(std::string_view bytes)
{
    QString text = fromBytes(bytes);
    for (QChar& c : text)
        if (c != QLatin1Char('\t') && c.category() == QChar::Other_Control)
            c = QChar::ReplacementCharacter;
    return text;
}

QString lineText(std::size_t number, std::string_view line)
{
    return QStringLiteral("Строка %1 «%2»").arg(QString::number(number), printable(line));
}

QString amountsText(const Amounts& amounts)
{
    return fromBytes(litrion::amountsText(amounts));
}

QJsonArray amountsJson(const Amounts& amounts)
{
    return {amounts[0], amounts[1], amounts[2]};
}

QJsonArray linesJson(const std::vector<std::string>& lines)
{
    QJsonArray array;
    for (const std::string& line : lines)
        array.append(fromBytes(line));
    return array;
}

} // namespace litrion::tool
