#pragma once

#include <QString>
#include <QStringList>

#include "Worksheet.h"

namespace litrion {

// The files of a worksheet in `folder`: task-01.ltsk…, index.txt, worksheet.pdf
// (each task's wording, its vessels to scale and a ruled column for the moves) and
// answers.pdf (the fewest moves and a shortest solution of each). Returns the paths
// written. Throws FileError (Russian) on the first failure. PDFs need a QGuiApplication.
QStringList saveWorksheet(const Worksheet& sheet, const QString& folder);

// The single files, for a dialog that names them itself.
QString worksheetTaskFileName(std::size_t index);  // "task-01.ltsk"
QString worksheetIndexText(const Worksheet& sheet);
void saveWorksheetPdf(const Worksheet& sheet, const QString& path);
void saveAnswerKeyPdf(const Worksheet& sheet, const QString& path);

} // namespace litrion
