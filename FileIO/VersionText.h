#pragma once

#include <QString>

// The answer to --version in the GNU layout: the program's name and version on the first
// line, for scripts; then the copyright, the licence and the warranty, for people. The
// version is the one the program carries in its version record, as the About window shows.
// Lines end with '\n' but for the last.
QString versionText(const QString& program);
