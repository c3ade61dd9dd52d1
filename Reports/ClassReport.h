#pragma once

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <atomic>
#include <cstddef>
#include <functional>
#include <vector>

#include "Grade.h"
#include "SolverGoal.h"
#include "TaskFile.h"

namespace litrion {

// One file of a class: a pupil's algorithm marked, or a name left out and why.
struct ClassEntry {
    QString file;        // as given or as the folder lists it
    GradeRow row;        // when marked
    QString skipped;     // why it is not marked; empty when it is
    bool unreadableFolder = false;  // a folder that could not be listed at all

    bool marked() const { return skipped.isEmpty(); }
    // The file's path as a person reads it (readablePath).
    QString pupil() const;
    // Its name alone, without the folder and ".lprg": what a picture or a page calls the pupil.
    QString name() const;
};

// The columns of the class report, in the order every form of it shows them.
enum class ClassColumn {
    Pupil, Verdict, GoalLine, Moves, Fewest, Extra, End, StillNeeded, ErrorLine, ErrorText, Reason, Note,
};
inline constexpr int ClassColumnCount = 12;

// A class marked on one task: what a teacher reads in the window, the terminal, a
// spreadsheet or on paper. Every form is made from the same cells.
struct ClassReport {
    QString taskPath;
    QString taskText;        // the task's first line, as words
    SolverGoal goal;
    bool goalFromTask = false;  // read from the wording
    QDate date = QDate::currentDate();
    std::vector<ClassEntry> entries;
    QString unsolvable;      // why the task cannot be solved; empty when it can
    bool cancelled = false;  // grading stopped before every file was marked

    // "Цель (из текста задания): 4 л в любом сосуде"
    QString goalLine() const;
    // "Задание: …" with the task's file name and its wording.
    QString taskLine() const;
    std::vector<GradeRow> rows() const;
    // Every file was marked and solves the task, and the task can be solved.
    bool allSolved() const;
    // "Решено 2 из 3, не решено 0, с ошибкой 1, пропущено 2."
    QString summary() const;
    // "Задание не решается. …" or empty.
    QString unsolvableSentence() const;

    static QString header(ClassColumn column);
    static QStringList headers();
    // One cell of an entry: an int for a number, a QString for text, a null QVariant
    // for an empty cell. Sorting and spreadsheets take numbers as numbers.
    static QVariant cell(const ClassEntry& entry, ClassColumn column);
    static QList<QVariant> cells(const ClassEntry& entry);

    // For the terminal: the error in one column, control characters made visible.
    QString text() const;
    // A byte-order mark, then fields split by ";", every text field in double quotes
    // and numbers bare, so that no import options can shift a column.
    QString csv() const;
    // One object per file, then the summary.
    QList<QJsonObject> json() const;
};

// How grading a class goes, for a progress bar; false stops it (the report says cancelled).
using ClassProgress = std::function<bool(std::size_t done, std::size_t total)>;

// Marks every algorithm that `paths` name, in their order: a folder stands for its
// entries (listClassFolder), each marked or skipped with its reason. One search of
// the goal serves the whole class. Runs off the GUI thread; `cancel` or `progress`
// stop it between files.
ClassReport gradeClass(const QString& taskPath, const TaskFile& task, const SolverGoal& goal, bool goalFromTask,
    const QStringList& paths, const ClassProgress& progress = {}, const std::atomic<bool>* cancel = nullptr);

} // namespace litrion
