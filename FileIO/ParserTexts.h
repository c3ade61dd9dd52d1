#pragma once

#include <QTranslator>

namespace litrion {

// Russian for the few texts QCommandLineParser makes itself, its errors and the frame
// of a help text, so that the trainer and litrion-tool speak one language on the
// command line, whether or not Qt's own translation is installed. Install it on the
// application before parsing.
class ParserTexts : public QTranslator {
    Q_OBJECT

public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
        int n = -1) const override;
    bool isEmpty() const override { return false; }
};

} // namespace litrion
