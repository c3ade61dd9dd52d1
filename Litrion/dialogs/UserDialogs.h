#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "Amounts.h"
#include "SolverGoal.h"

class QAbstractItemModel;
class QWidget;

// A file dialog's settings, as the window keeps them between uses.
struct FileDialogRequest {
    QString name;      // the dialog's objectName, so a test can tell the dialogs apart
    QString filter;    // "Display name|*.ext"
    QString fileName;  // preset name, full path or bare name
    bool save = false;
    // What is chosen: one file, several existing files, or a folder.
    enum class Pick { File, Files, Folder };
    Pick pick = Pick::File;
    QString folder{};  // where the dialog opens when fileName names no folder
};

// Every modal question the main window asks goes through here, so tests can answer
// without a modal loop.
class UserDialogs {
public:
    virtual ~UserDialogs() = default;
    // A message box with one OK button.
    virtual void showMessage(QWidget* parent, const QString& text) = 0;
    // A question with a button for each of `choices` and one to cancel: the index of
    // the choice taken, or nothing when cancelled.
    virtual std::optional<int> askChoice(QWidget* parent, const QString& text, const QStringList& choices) = 0;
    // The chosen full path, or nothing when the user cancels.
    virtual std::optional<QString> chooseFile(QWidget* parent, const FileDialogRequest& request) = 0;
    // Several files at once (request.pick is Files); the dialogs of tests answer one at a time.
    virtual std::optional<QStringList> chooseFiles(QWidget* parent, const FileDialogRequest& request)
    {
        const std::optional<QString> one = chooseFile(parent, request);
        return one ? std::optional(QStringList{*one}) : std::nullopt;
    }
    // What "Цель…" was answered: nothing when cancelled; else a goal, or none at all.
    using GoalAnswer = std::optional<std::optional<litrion::SolverGoal>>;
    // Asks for a goal for vessels of these capacities, starting from `proposal`.
    virtual GoalAnswer askGoal(
        QWidget* parent, const litrion::SolverGoal& proposal, const litrion::Amounts& capacities) = 0;
    // Lists a solution's steps; true when the user wants them applied, which is
    // offered only when `applicable`.
    virtual bool showSolution(QWidget* parent, const QString& heading, QAbstractItemModel& steps, bool applicable) = 0;
};
