#include "Bytes.h"

#include <QStringDecoder>

QString fromBytes(std::string_view bytes)
{
    // QString::fromUtf8 would drop a leading byte-order mark, and a line "\uFEFFA->B"
    // would then show as the command it is not.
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
