#pragma once

#include <QAbstractItemModel>
#include <QStringList>
#include <algorithm>
#include <deque>
#include <functional>

#include "QtPrinters.h"
#include "UserDialogs.h"

// Answers the window's dialogs from a script and records what was asked.
class FakeDialogs : public UserDialogs {
public:
    QStringList messages;
    std::vector<FileDialogRequest> requests;
    std::deque<std::optional<QString>> answers;  // empty: cancel
    std::deque<GoalAnswer> goals;  // empty: cancel
    std::vector<litrion::SolverGoal> goalProposals;
    QStringList solutionShown;
    bool applySolution = false;
    bool solutionApplicable = false;
    int solutionRows = 0;  // solutionShown holds the heading and the first few thousand

    // Called as each message is shown, while the window waits for it to be closed.
    std::function<void(const QString&)> onMessage;

    void showMessage(QWidget*, const QString& text) override
    {
        messages << text;
        if (onMessage)
            onMessage(text);
    }

    struct Question {
        QString text;
        QStringList choices;
    };
    std::vector<Question> questions;
    std::deque<std::optional<int>> choices;  // empty: cancel
    QString preferredChoice;  // when set, the choice that starts with it is taken where offered

    std::optional<int> askChoice(QWidget*, const QString& text, const QStringList& offered) override
    {
        questions.push_back({text, offered});
        if (!preferredChoice.isEmpty())
            for (qsizetype i = 0; i < offered.size(); ++i)
                if (offered[i].startsWith(preferredChoice))
                    return static_cast<int>(i);
        if (choices.empty())
            return std::nullopt;
        std::optional<int> choice = choices.front();
        choices.pop_front();
        return choice;
    }

    std::optional<QString> chooseFile(QWidget*, const FileDialogRequest& request) override
    {
        requests.push_back(request);
        if (answers.empty())
            return std::nullopt;
        std::optional<QString> answer;  // swapped, not copied: GCC 12 warns of a copy falsely
        answer.swap(answers.front());
        answers.pop_front();
        return answer;
    }

    GoalAnswer askGoal(QWidget*, const litrion::SolverGoal& proposal, const litrion::Amounts&) override
    {
        goalProposals.push_back(proposal);
        if (goals.empty())
            return std::nullopt;
        GoalAnswer goal = goals.front();
        goals.pop_front();
        return goal;
    }

    bool showSolution(QWidget*, const QString& heading, QAbstractItemModel& steps, bool applicable) override
    {
        solutionApplicable = applicable;
        solutionRows = steps.rowCount();
        solutionShown = QStringList{heading};
        for (int row = 0; row < std::min(solutionRows, 5000); ++row)
            solutionShown << steps.index(row, 0).data().toString();
        return applySolution;
    }
};
