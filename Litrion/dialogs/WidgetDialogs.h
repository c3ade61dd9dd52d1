#pragma once

#include <QList>
#include <memory>

#include "UserDialogs.h"

class QAbstractButton;
class QFileDialog;
class QMessageBox;

inline constexpr auto MessageTitle = "Литрион";

// The real dialogs: Qt's widget-based message box and file dialog.
class WidgetDialogs : public UserDialogs {
public:
    void showMessage(QWidget* parent, const QString& text) override;
    std::optional<int> askChoice(QWidget* parent, const QString& text, const QStringList& choices) override;
    std::optional<QString> chooseFile(QWidget* parent, const FileDialogRequest& request) override;
    std::optional<QStringList> chooseFiles(QWidget* parent, const FileDialogRequest& request) override;
    GoalAnswer askGoal(
        QWidget* parent, const litrion::SolverGoal& proposal, const litrion::Amounts& capacities) override;
    bool showSolution(QWidget* parent, const QString& heading, QAbstractItemModel& steps, bool applicable) override;

    // The platform's kind of file dialog: the system's own on Windows, Qt's widgets elsewhere.
    static void useFileDialogKind(QFileDialog& dialog);
    // The message and the question as showMessage and askChoice show them; `buttons`
    // receives the buttons of the choices in their order.
    static std::unique_ptr<QMessageBox> messageBox(QWidget* parent, const QString& text);
    static std::unique_ptr<QMessageBox> choiceBox(
        QWidget* parent, const QString& text, const QStringList& choices, QList<QAbstractButton*>& buttons);

    // "Задания|*.ltsk" becomes "Задания (*.ltsk)"; several pairs become several filters.
    static QStringList qtNameFilters(const QString& filter);
};
