#pragma once

#include <QString>
#include <atomic>

#include "ClassReport.h"

namespace litrion {

// The class report saved as a file a teacher opens with a double-click. Every save
// goes through writeFileAtomically: on failure the old file stays, and FileError
// says why in Russian.

// ClassReport::csv() in UTF-8.
void saveClassCsv(const ClassReport& report, const QString& path);

// A workbook: the task, its goal and the date above the table, numbers as numbers,
// the summary below it.
bool xlsxAvailable();
// "Запись .xlsx в этой сборке недоступна."
QString xlsxUnavailableText();
// Throws FileError with xlsxUnavailableText() in a build without it.
void saveClassXlsx(const ClassReport& report, const QString& path);

// A4 pages: the task, goal and date, the table, the summary and the class's picture.
// Needs a QGuiApplication (fonts).
void saveClassPdf(const ClassReport& report, const QString& path);

} // namespace litrion
