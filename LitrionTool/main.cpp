#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "ParserTexts.h"
#include "Tool.h"
#include "ToolOutput.h"

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    litrion::ParserTexts parserTexts;
    QCoreApplication::installTranslator(&parserTexts);

    QTextStream out(stdout);
    QTextStream err(stderr);
    litrion::tool::ToolOutput output(out, err);
    return litrion::tool::Tool().run(QCoreApplication::arguments().mid(1), output);
}
