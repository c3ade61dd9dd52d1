// The main window's coaching: the goal, a hint, the whole solution, the success.
#include "unit1.h"

#include <QFileInfo>

#include "Bytes.h"
#include "CountWords.h"
#include "GoalAdvice.h"
#include "SolutionModel.h"
#include "UserDialogs.h"
#include "UserTexts.h"
#include "WayFinder.h"

using litrion::Operation;

namespace {

// "6 ходов" that no line break parts.
QString unbroken(QString text)
{
    return text.replace(QLatin1Char(' '), QChar(0x00A0));
}

// Every applied move is kept for undo, so a solution of millions of moves would
// take gigabytes; one this long is shown, not applied.
constexpr std::size_t MaxAppliedMoves = 100'000;

} // namespace

void TForm1::GoalActionExecute()
{
    const litrion::Amounts capacities = session_.capacities();
    const litrion::SolverGoal proposal =
        session_.goal().value_or(litrion::proposedGoal(session_.taskText(), capacities));
    if (const UserDialogs::GoalAnswer chosen = dialogs_->askGoal(this, proposal, capacities))
        session_.setGoal(*chosen);
}

bool TForm1::ensureGoal()
{
    if (!session_.goal())
        GoalActionExecute();
    if (!session_.goal())
        return false;
    if (!wayFinder_->ready()) {
        showText(wayFinder_->searchingText() + QStringLiteral(" Попробуйте через мгновение."));
        return false;
    }
    const litrion::FewestMoves& fewest = wayFinder_->fewest();
    if (!fewest.solved()) {
        showText(WayFinder::failureText(*fewest.failure));
        return false;
    }
    if (fewest.moves == 0) {
        showText(QStringLiteral("Цель уже достигнута."));
        return false;
    }
    return true;
}

void TForm1::HintActionExecute()
{
    if (!ensureGoal())
        return;
    const std::string hint = tutor_.hint(session_.capacities(), session_.amounts(), wayFinder_->fromCurrent().ops);
    showStatus();  // the count is up to date while the message is read
    showText(fromBytes(hint));
}

void TForm1::SolutionActionExecute()
{
    if (!ensureGoal())
        return;
    // Nothing changes the amounts while the dialog is open, so the coach's moves stay
    // valid until they are applied; a solution may be millions of moves long.
    const litrion::SolveResult& way = wayFinder_->fromCurrent();
    const std::vector<Operation>& ops = way.ops;
    tutor_.solutionShown();
    SolutionModel steps(session_.buckets(), ops);
    // A count stays on one line with its word, and a dash with the word before it.
    QString heading = QStringLiteral("Цель: %1. Самое короткое решение\u00A0— %2.")
                          .arg(fromBytes(litrion::goalText(*session_.goal(), session_.capacities())),
                               unbroken(movesText(static_cast<std::int64_t>(way.moves()))));
    const bool applicable = way.moves() <= MaxAppliedMoves;
    if (!applicable)
        heading += QStringLiteral(" Применить его нельзя: в список помещается не больше %1\u00A0ходов.")
                       .arg(fromBytes(litrion::groupedNumber(MaxAppliedMoves)));
    if (way.beyond > 0)
        heading += QStringLiteral(" Показаны первые %1.").arg(unbroken(movesText(static_cast<std::int64_t>(ops.size()))));
    if (dialogs_->showSolution(this, heading, steps, applicable) && applicable)
        session_.pressAll(ops);
}

void TForm1::announceGoal(int moves, int shortest)
{
    if (session_.goalFromTask() && !session_.taskOrigin().empty())
        solvedTasks_.insert(QFileInfo(fromBytes(session_.taskOrigin())).canonicalFilePath());
    showText(fromBytes(tutor_.successText(moves, shortest)));
}

