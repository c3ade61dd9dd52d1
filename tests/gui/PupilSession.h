#pragma once

// A pupil at the real window, driven through its actions as a script of steps, and what
// must hold of what the trainer said and saved whatever the steps were: the checks of the
// scripted sessions and of the random ones alike.
#include <QLabel>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "AlgorithmFile.h"
#include "FakeDialogs.h"
#include "GoalWording.h"
#include "Grade.h"
#include "TaskFile.h"
#include "TempFiles.h"
#include "unit1.h"

namespace pupil {

struct TaskText {
    const char* name;
    const char* bytes;
};
// Two of the same goal, two of others; two of them without a vessel C.
inline constexpr TaskText Tasks[] = {
    {"01-4-3-2.ltsk", "Имеются пустые сосуды 4 и 3 л, кран и раковина. Отмерьте 2 л.\n4\n3\n"},
    {"06-3-5-4.ltsk", "Имеются пустые сосуды 3 и 5 л, кран и раковина. Отмерьте ровно 4 л.\n3\n5\n"},
    {"07-8-5-3-4.ltsk", "Имеются пустые сосуды 8, 5 и 3 л, кран и раковина. Отмерьте 4 л.\n8\n5\n3\n"},
    {"02-5-3-1.ltsk", "Имеются пустые сосуды 5 и 3 л, кран и раковина. Отмерьте 1 л.\n5\n3\n"},
};

// One step of a pupil's session:
//   an action's name ("FillAAction", "UndoAction", "StepAction", "HintAction", …);
//   "task:<name>"  one of Tasks opened (its wording sets the goal);
//   "algorithm:<line>|<line>…"  those lines loaded;
//   "solution"  the solution shown and applied; "look"  shown only;
//   "goal:<n>"  «Цель…» answered with n л in any vessel; "goal:none"  with no goal;
//   "save:<k>"  saved with the default answers as saved-<k>.lprg; "load:<k>"  that file loaded.
using Script = std::vector<std::string>;

inline std::string scriptText(const Script& script)
{
    std::string text = "{";
    for (std::size_t i = 0; i < script.size(); ++i)
        text += (i == 0 ? "\"" : ", \"") + script[i] + "\"";
    return text + "}";
}

// The window and the hands on it; every step goes through the window's actions.
class Desk {
public:
    Desk(TForm1& form, FakeDialogs& dialogs, const TempFiles& files)
        : form_(form), dialogs_(dialogs), files_(files)
    {
    }

    QAction* action(const std::string& name) const
    {
        return form_.findChild<QAction*>(QString::fromStdString(name));
    }

    // False for a step it does not know.
    bool run(const std::string& step)
    {
        dialogs_.applySolution = false;
        if (step.starts_with("task:")) {
            const std::string name = step.substr(5);
            const auto task = std::find_if(std::begin(Tasks), std::end(Tasks), [&](const TaskText& t) { return name == t.name; });
            if (task == std::end(Tasks))
                return false;
            taskMessagesFrom = dialogs_.messages.size();
            return triggerWithFile("LoadTaskAction", files_.write(QString::fromStdString(name), task->bytes));
        }
        if (step.starts_with("algorithm:")) {
            std::string bytes = step.substr(10);
            std::replace(bytes.begin(), bytes.end(), '|', '\n');
            return triggerWithFile("LoadProgramAction", files_.write(QStringLiteral("loaded.lprg"), bytes));
        }
        if (step == "solution" || step == "look") {
            dialogs_.applySolution = step == "solution";
            return trigger("SolutionAction");
        }
        if (step.starts_with("goal:")) {
            const std::string what = step.substr(5);
            if (what == "none")
                dialogs_.goals.push_back(std::optional<litrion::SolverGoal>());
            else
                dialogs_.goals.push_back(litrion::SolverGoal::anyVessel(std::stoi(what)));
            const bool known = trigger("GoalAction");
            dialogs_.goals.clear();
            return known;
        }
        if (step.starts_with("save:")) {
            dialogs_.choices.assign({0});  // the default button of every question
            const bool known = triggerWithFile("SaveProgramAction", savedFile(step.substr(5)));
            dialogs_.choices.clear();
            return known;
        }
        if (step.starts_with("load:"))
            return triggerWithFile("LoadProgramAction", savedFile(step.substr(5)));
        return trigger(step);
    }

    QString savedFile(const std::string& key) const { return files_.path(QStringLiteral("saved-%1.lprg").arg(QString::fromStdString(key))); }
    QString status() const { return form_.findChild<QLabel*>(QStringLiteral("StatusLine"))->text(); }

    // Messages said since the last task was opened start here.
    qsizetype taskMessagesFrom = 0;

private:
    bool trigger(const std::string& name)
    {
        QAction* found = action(name);
        if (found == nullptr)
            return false;
        found->trigger();
        return true;
    }
    bool triggerWithFile(const char* name, const QString& file)
    {
        dialogs_.answers.push_back(file);
        const bool known = trigger(name);
        dialogs_.answers.clear();
        return known;
    }

    TForm1& form_;
    FakeDialogs& dialogs_;
    const TempFiles& files_;
};

// "Цель достигнута за 8 ходов. … Вы взяли 1 подсказку и смотрели готовое решение."
struct Success {
    int moves = 0;
    int hints = 0;
    bool solutionSeen = false;
};

inline std::optional<Success> successOf(const QString& message)
{
    static const QRegularExpression head(QStringLiteral("^Цель достигнута за (\\d+) ход"));
    static const QRegularExpression hints(QStringLiteral("Вы взяли (\\d+) подсказ"));
    const QRegularExpressionMatch match = head.match(message);
    if (!match.hasMatch())
        return std::nullopt;
    Success success;
    success.moves = match.captured(1).toInt();
    if (const QRegularExpressionMatch taken = hints.match(message); taken.hasMatch())
        success.hints = taken.captured(1).toInt();
    success.solutionSeen = message.contains(QStringLiteral("смотрели готовое решение"));
    return success;
}

// Follows a session step by step and checks what must hold of it; the first fault found
// is kept. The model counts the help of each opening of a task as the pupil took it.
class Watch {
public:
    Watch(TForm1& form, FakeDialogs& dialogs, const TempFiles& files)
        : form_(form), dialogs_(dialogs), files_(files), desk(form, dialogs, files)
    {
        openings_.insert(form.session().opening());
    }

    void step(const std::string& step)
    {
        const litrion::Session& session = form_.session();
        const qsizetype said = dialogs_.messages.size();
        const std::uint64_t openingBefore = session.opening();
        const int movesBefore = session.movesMade();
        const bool listWasEmpty = session.commands().count() == 0;
        const std::vector<std::string> runBefore = session.routeLines().toVector();
        const litrion::Amounts amountsBefore = session.amounts();
        dialogs_.solutionShown.clear();
        if (!desk.run(step))
            return fail("unknown step " + step);
        const std::uint64_t opening = session.opening();
        // F9 replays this task's run and nothing above it: right after moves pressed from
        // the task's start it ends where the pupil stood.
        if (step == "RunProgramAction" && onlyPressedSinceOpening_ && movesBefore > 0
            && (session.routeLines().toVector() != runBefore || session.amounts() != amountsBefore))
            return fail("F9 after " + std::to_string(movesBefore) + " move(s) of this task replayed " + std::to_string(session.movesMade())
                + " lines to other amounts");
        if (step.starts_with("task:"))
            onlyPressedSinceOpening_ = movesBefore > 0 || listWasEmpty;  // else the lines above may be for this task
        else if (!(step.ends_with("Action") && session.movesMade() >= movesBefore && step != "UndoAction"
                     && step != "RedoAction" && step != "ResetAction" && step != "StepAction")
            && step != "solution" && step != "look" && !step.starts_with("goal:") && !step.starts_with("save:"))
            onlyPressedSinceOpening_ = false;
        if (step.starts_with("task:") && !openings_.insert(opening).second)
            return fail(step + ": the task opened is no new opening");
        if (opening != openingBefore && !step.starts_with("task:") && !openings_.contains(opening))
            return fail(step + ": an opening that no task opened");
        Help& help = help_[opening];
        if ((step == "solution" || step == "look") && !dialogs_.solutionShown.isEmpty())
            help.solutionSeen = true;
        for (qsizetype i = said; i < dialogs_.messages.size(); ++i) {
            const QString& message = dialogs_.messages[i];
            static const QRegularExpression hint(QStringLiteral("^Подсказка (\\d) из 3"));
            if (const QRegularExpressionMatch m = hint.match(message); m.hasMatch()) {
                // The third step said again in the same place tells nothing new.
                const int rung = m.captured(1).toInt();
                if (!(rung == 3 && lastRung_ == 3))
                    ++help.hints;
                lastRung_ = rung;
            }
            if (const std::optional<Success> success = successOf(message)) {
                if (success->moves != form_.session().movesMade())
                    return fail(step + ": «" + message.toStdString() + "» after "
                        + std::to_string(form_.session().movesMade()) + " moves of this task");
                if (success->hints != help.hints || success->solutionSeen != help.solutionSeen)
                    return fail(step + ": «" + message.toStdString() + "», yet this opening took "
                        + std::to_string(help.hints) + " hints" + (help.solutionSeen ? " and saw the solution" : ""));
            }
        }
    }

    // Saves as the pupil would, with the default answers and with «Весь список», and grades
    // both files as litrion-tool grade does.
    void finish()
    {
        if (fault)
            return;
        const litrion::Session& session = form_.session();
        const QString whole = files_.path(QStringLiteral("whole.lprg"));
        dialogs_.preferredChoice = QStringLiteral("Весь список");
        desk.run("save:whole");
        dialogs_.preferredChoice.clear();
        const std::vector<std::string> list = session.commands().lines().toVector();
        if (litrion::readAlgorithm(TempFiles::read(desk.savedFile("whole"))).toVector() != list)
            return fail("«Весь список» did not write every line of the list in order");

        const std::size_t asked = dialogs_.questions.size();
        desk.run("save:default");
        // Moves that did not begin at the task's start: the pupil was told so and offered
        // only the whole list; no promise is made of it.
        const bool warned = dialogs_.questions.size() > asked && dialogs_.questions.back().choices.size() == 1;
        const int moves = session.movesMade();
        // With no move made the list is saved as it stands (an algorithm loaded to keep,
        // an earlier task's lines): it is no run of this task.
        if (warned || moves == 0 || session.taskOrigin().empty())
            return;
        const litrion::TaskFile task = litrion::readTask(TempFiles::read(QString::fromStdString(session.taskOrigin())));
        const std::optional<litrion::SolverGoal> goal = session.goal() ? session.goal() : litrion::goalFromTaskText(task.Text);
        if (!goal)
            return fail("the task has no goal to grade by");
        const litrion::GradeRow row =
            litrion::gradeAlgorithm(task, litrion::readAlgorithm(TempFiles::read(desk.savedFile("default"))), *goal);
        const std::string verdict = litrion::verdictSentence(row);
        if (row.verdict == litrion::GradeRow::Verdict::Error)
            return fail("the default save does not replay: " + verdict);
        if (row.moves != moves)
            return fail("the trainer made " + std::to_string(moves) + " moves of this task, grade says: " + verdict);
        if (row.end != session.amounts())
            return fail("the default save does not replay to what the picture shows: " + verdict);
        if (!session.goal())
            return;
        const QString status = desk.status();
        static const QRegularExpression made(QStringLiteral("ходов: (\\d+)"));
        static const QRegularExpression needed(QStringLiteral("до цели минимум (\\d+)"));
        if (made.match(status).captured(1).toInt() != moves)
            return fail("the status says «" + status.toStdString() + "» after " + std::to_string(moves) + " moves");
        const std::vector<litrion::Amounts> path = session.path();
        const auto met = std::find_if(path.begin(), path.end(),
            [&](const litrion::Amounts& a) { return goal->isMetBy(a, session.capacities()); });
        const bool solved = row.verdict == litrion::GradeRow::Verdict::Solved;
        if (solved != (met != path.end()) || (solved && row.goalLine != met - path.begin()))
            return fail("grade says «" + verdict + "» of a route that " + (met != path.end() ? "met" : "never met") + " the goal");
        if (status.contains(QStringLiteral("цель достигнута")) && !solved)
            return fail("the trainer says the goal is reached, grade says: " + verdict);
        if (const QRegularExpressionMatch m = needed.match(status); m.hasMatch() && !solved
            && row.stillNeeded != m.captured(1).toInt())
            return fail("the trainer says «" + status.toStdString() + "», grade says: " + verdict);
    }

    std::optional<std::string> fault;

private:
    void fail(std::string what)
    {
        if (!fault)
            fault = std::move(what);
    }

    struct Help {
        int hints = 0;
        bool solutionSeen = false;
    };

    TForm1& form_;
    FakeDialogs& dialogs_;
    const TempFiles& files_;
    std::map<std::uint64_t, Help> help_;
    std::set<std::uint64_t> openings_;
    int lastRung_ = 0;
    bool onlyPressedSinceOpening_ = false;  // buttons, help and saves only since a task was opened

public:
    Desk desk;
};

} // namespace pupil
