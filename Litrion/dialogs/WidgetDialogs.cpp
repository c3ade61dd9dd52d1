/*
 * Implements UserDialogs with modal Qt dialogs run by exec(): message boxes, and a choice box
 * whose choice buttons are tracked to map a click back to an index. It configures a QFileDialog
 * from a FileDialogRequest, and turns the exec() results of GoalDialog and SolutionDialog into the
 * interface's optional answers. chooseFile goes through chooseFiles, so single and multiple picks
 * share one configuration.
 */
#include "WidgetDialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "FileDialog.h"
#include "GoalDialog.h"
#include "SolutionDialog.h"

std::unique_ptr<QMessageBox> WidgetDialogs::messageBox(QWidget* parent, const QString& text)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, QString::fromUtf8(MessageTitle), text, QMessageBox::Ok, parent);
    // Messages quote paths and file lines: a file named "<h1>x.ltsk" is a name, not markup.
    box->setTextFormat(Qt::PlainText);
    return box;
}

std::unique_ptr<QMessageBox> WidgetDialogs::choiceBox(
    QWidget* parent, const QString& text, const QStringList& choices, QList<QAbstractButton*>& buttons)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, QString::fromUtf8(MessageTitle), text, QMessageBox::NoButton, parent);
    box->setTextFormat(Qt::PlainText);
    // Cleared first so that each button's position in the list equals its choice's index.
    buttons.clear();
    for (const QString& choice : choices)
        buttons << box->addButton(choice, QMessageBox::AcceptRole);
    // Cancel stays out of `buttons`, so clicking it gives indexOf -1 and askChoice returns
    // nothing.
    box->addButton(QMessageBox::Cancel);
    // The first choice becomes the default button, so Enter takes it.
    if (!buttons.isEmpty())
        box->setDefaultButton(qobject_cast<QPushButton*>(buttons.front()));
    return box;
}

void WidgetDialogs::showMessage(QWidget* parent, const QString& text)
{
    messageBox(parent, text)->exec();
}

std::optional<int> WidgetDialogs::askChoice(QWidget* parent, const QString& text, const QStringList& choices)
{
    QList<QAbstractButton*> buttons;
    const std::unique_ptr<QMessageBox> box = choiceBox(parent, text, choices, buttons);
    box->exec();
    const qsizetype chosen = buttons.indexOf(box->clickedButton());
    if (chosen < 0)
        return std::nullopt;
    return static_cast<int>(chosen);
}

std::optional<QString> WidgetDialogs::chooseFile(QWidget* parent, const FileDialogRequest& request)
{
    // An accepted dialog with no selection counts as cancelled; otherwise only the first selected
    // path is returned.
    const std::optional<QStringList> chosen = chooseFiles(parent, request);
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    return chosen->constFirst();
}

std::optional<QStringList> WidgetDialogs::chooseFiles(QWidget* parent, const FileDialogRequest& request)
{
    QFileDialog dialog(parent);
    dialog.setObjectName(request.name);
    useFileDialogKind(dialog);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    switch (request.pick) {
    case FileDialogRequest::Pick::File:
        // A save accepts a name not yet on disk, while opening requires an existing file.
        dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        break;
    case FileDialogRequest::Pick::Files:
        dialog.setFileMode(QFileDialog::ExistingFiles);
        break;
    case FileDialogRequest::Pick::Folder:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    if (!request.filter.isEmpty())
        dialog.setNameFilters(qtNameFilters(request.filter));
    // A request that names no folder opens where the trainer's own dialogs would, never
    // in the process's current folder.
    dialog.setDirectory(request.folder.isEmpty() ? TFileDialog::startFolder(request.fileName, DialogFolders{}) : request.folder);
    // selectFile presets the name, whether it is bare or a full path.
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles();
}

void WidgetDialogs::useFileDialogKind(QFileDialog& dialog)
{
#ifdef Q_OS_WIN
    // On Windows a file dialog is the system's own: the Explorer a pupil knows, with its
    // places, its search and the documents folder.
    dialog.setOption(QFileDialog::DontUseNativeDialog, false);
#else
    // Widget dialogs behave the same on every Linux desktop and can be driven by tests.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
#endif
}

QStringList WidgetDialogs::qtNameFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    // Parts pair up as a display name and a pattern list, with ';' between patterns becoming a
    // space: "Задания|*.ltsk;*.txt" gives "Задания (*.ltsk *.txt)". A trailing unpaired part is
    // dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        result << QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')));
    return result;
}

UserDialogs::GoalAnswer WidgetDialogs::askGoal(
    QWidget* parent, const litrion::SolverGoal& proposal, const litrion::Amounts& capacities)
{
    GoalDialog dialog(proposal, capacities, parent);
    const int result = dialog.exec();
    // NoGoal must be checked before the Accepted test, which would otherwise read it as a cancel.
    // No goal is returned as an engaged outer optional holding an empty inner one.
    if (result == GoalDialog::NoGoal)
        return std::optional<litrion::SolverGoal>();
    if (result != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

bool WidgetDialogs::showSolution(QWidget* parent, const QString& heading, QAbstractItemModel& steps, bool applicable)
{
    SolutionDialog dialog(heading, steps, applicable, parent);
    return dialog.exec() == QDialog::Accepted;
}
