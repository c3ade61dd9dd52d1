#pragma once

#include <QList>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <vector>

#include "Grade.h"

namespace litrion::tool {

// The class report in the three forms litrion-tool gives it: a table for the terminal,
// JSON objects one per line, and CSV for spreadsheets in a Russian locale.
class GradeTable {
public:
    // `goal` as words; `fromTask` when it was read from the task text.
    GradeTable(QString goal, bool fromTask);

    void add(const QString& file, const GradeRow& row);
    bool allSolved() const;

    QString text() const;
    // A byte-order mark first, so spreadsheets take the text as UTF-8; fields split by ";".
    QString csv() const;
    // One object per file, then the summary.
    QList<QJsonObject> json() const;

private:
    struct Entry {
        QString file;
        GradeRow row;
    };

    // The cells of a row in column order; the error is one cell or three.
    static QStringList cells(const Entry& entry, bool errorInParts);
    static QStringList headers(bool errorInParts);
    QString summary() const;

    QString goal_;
    bool fromTask_;
    std::vector<Entry> entries_;
};

} // namespace litrion::tool
