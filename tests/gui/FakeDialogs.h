#pragma once

#include <QStringList>
#include <deque>

#include "UserDialogs.h"

// Answers the window's dialogs from a script and records what was asked.
class FakeDialogs : public UserDialogs {
public:
    QStringList messages;
    std::vector<FileDialogRequest> requests;
    std::deque<std::optional<QString>> answers;  // empty: cancel

    void showMessage(QWidget*, const QString& text) override { messages << text; }

    std::optional<QString> chooseFile(QWidget*, const FileDialogRequest& request) override
    {
        requests.push_back(request);
        if (answers.empty())
            return std::nullopt;
        std::optional<QString> answer = answers.front();
        answers.pop_front();
        return answer;
    }
};
