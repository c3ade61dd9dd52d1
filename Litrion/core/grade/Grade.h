#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Amounts.h"
#include "FewestToGoal.h"
#include "LineStore.h"
#include "Session.h"
#include "Solver.h"
#include "SolverGoal.h"
#include "TaskFile.h"

namespace litrion {

// How one pupil's algorithm does on a task, as a teacher marks it.
struct GradeRow {
    enum class Verdict { Solved, NotSolved, Error };

    Verdict verdict = Verdict::Error;
    int goalLine = -1;   // line after which the goal was first met; 0: at the start; -1: never
    int moves = 0;       // lines replayed as moves
    std::optional<int> fewest;       // fewest moves from the start; none when out of reach or too large
    Amounts end{0, 0, 0};            // amounts after the last move replayed
    std::optional<int> stillNeeded;  // not solved: fewest moves from `end` on
    int errorLine = 0;               // error: 1-based line at fault; 0 when the file did not read
    std::string errorText;           // error: that line, bytes as read, as much of it as cutLine shows
    std::string reason;              // error: why, in words
    // What a teacher would add: a solved algorithm whose line after the goal is no
    // command (errorLine and errorText name it), or the command a bad line looks like.
    std::string note;

    // Moves beyond the fewest, for a solved algorithm whose fewest is known.
    std::optional<int> extra() const;
};

// "решено", "не решено", "ошибка"
std::string_view verdictName(GradeRow::Verdict verdict);

// The verdict of a replay the session has just run to its end or its first bad line,
// as the trainer gives it: a bad line after the goal is still an error, and no note.
// `fewest` answers toward the session's goal from its puzzle's start; the trainer's
// has the limits of a search on its own thread.
// `goalMove`, when known (ReplayPlan::goalMove), saves a walk along the replay.
GradeRow gradeReplay(const Session& session, const Session::ReplayResult& result, const SolverGoal& goal,
    const FewestToGoal& fewest, std::optional<int> goalMove = std::nullopt);

// An algorithm replayed from the task's start by a session of its own, as the
// trainer's "Выполнить алгоритм" replays it, and marked as a teacher would: a line
// that is no command after the goal was met leaves it solved, with a note. `fewest` answers toward `goal` from the
// task's start, shared by all the files of a class.
GradeRow gradeAlgorithm(const TaskFile& task, const LineStore& lines, const SolverGoal& goal,
    const FewestToGoal& fewest);

// The same with a search of its own, for a single file.
GradeRow gradeAlgorithm(const TaskFile& task, const LineStore& lines, const SolverGoal& goal);

// The start every algorithm of `task` is replayed from.
TBuckets taskStart(const TaskFile& task);

// A file that could not be read at all; `reason` is the system's, in words.
GradeRow unreadableRow(std::string reason);

// One sentence for a person: "Решено: цель достигнута на строке 6; ходов 10, наименьшее
// возможное 6, лишних 4.", then "Замечание: …" when the row has a note.
std::string verdictSentence(const GradeRow& row);

// "Решено 2 из 3, не решено 0, с ошибкой 1."; with files left out unmarked,
// "…, с ошибкой 1, пропущено 2."
std::string classSummary(const std::vector<GradeRow>& rows, std::size_t skipped = 0);

} // namespace litrion
