#pragma once

#include <QTranslator>

namespace litrion::tool {

// Russian for the few error texts QCommandLineParser makes itself, so that a wrong
// option is reported in the same language as everything else. Install it on the
// application before parsing.
class ParserTexts : public QTranslator {
    Q_OBJECT

public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
        int n = -1) const override;
    bool isEmpty() const override { return false; }
};

} // namespace litrion::tool
