// The main window's files: a task, an algorithm, and a file named at start.
#include "unit1.h"

#include <QDir>
#include <QFileInfo>

#include "AlgorithmFile.h"
#include "Bytes.h"
#include "FileDialog.h"
#include "FileKind.h"
#include "NativePath.h"
#include "SaveChoice.h"
#include "TaskFile.h"
#include "TaskFileReason.h"
#include "TaskReading.h"
#include "UserDialogs.h"
#include "UserTexts.h"
#include "WindowRead.h"

void TForm1::LoadTaskActionExecute()
{
    // The file is read and checked whole before anything changes.
    if (OpenTaskDialog->Execute(*dialogs_, this))
        loadTaskFrom(OpenTaskDialog->FileName());
}

// readForWindow parses the file with readTask, and an empty result returns with nothing changed.
// If the session refuses the task, the message joins the error text, the path and the reason
// taskFileReason gives.
void TForm1::loadTaskFrom(const QString& path)
{
    const std::optional<litrion::TaskFile> read =
        readForWindow<litrion::TaskFile>(path, this, [](const std::string& bytes) { return litrion::readTask(bytes); });
    if (!read)
        return;
    const litrion::TaskFile& task = *read;
    // The path becomes the task's origin, which announceGoal later turns into the entry in
    // solvedTasks_.
    if (!session_.loadTask(task, path.toStdString())) {
        showText(fromBytes(litrion::FileErrorText) + path + QLatin1Char('\n') + fromBytes(litrion::taskFileReason(task)));
        return;
    }
    // A wording that fills a vessel, takes a move away or asks for what cannot be measured
    // is said back at once, so a teacher sees what the trainer took it to mean; the goal
    // read the coach names already.
    const litrion::TaskReading reading = litrion::readTaskText(task.Text, session_.capacities());
    // If a goal was read, a note appears only when the wording changes the puzzle, because the
    // coach already names that goal. Without a goal, either a change or a refusal is reported
    // through `said`.
    if (reading.goal && reading.changesPuzzle())
        addStatusNote(fromBytes(reading.saidOfPuzzle));
    else if (!reading.goal && (reading.changesPuzzle() || !reading.refusal.empty()))
        addStatusNote(fromBytes(reading.said));
    // A route beginning past zero means lines from the earlier algorithm are kept but are not part
    // of this task's moves.
    if (session_.routeBegin() > 0)
        addStatusNote(QStringLiteral("строки прежней задачи показаны серым: в ходы этой задачи они не входят"));
}

// Gives an empty name when no task has been opened. Otherwise completeBaseName keeps everything
// before the last dot, so "/w/jugs.task" becomes "jugs" and "a.b.task" becomes "a.b".
QString TForm1::proposedAlgorithmName() const
{
    const QString path = OpenTaskDialog->FileName();
    return path.isEmpty() ? QString() : QFileInfo(path).completeBaseName();
}

void TForm1::SaveProgramActionExecute()
{
    // linesToSave returns nothing when there is nothing to save or the user declines, and then no
    // dialog opens.
    const std::optional<litrion::LineStore> lines = linesToSave(session_, *dialogs_, this);
    if (!lines)
        return;
    // The save dialog proposes the task's name, so a saved algorithm sits beside its task and
    // OpenFile can pair them again.
    SaveProgramDialog->setFileName(proposedAlgorithmName());
    if (SaveProgramDialog->Execute(*dialogs_, this))
        saveForWindow(SaveProgramDialog->FileName(), litrion::writeAlgorithm(*lines), this);
}

void TForm1::LoadProgramActionExecute()
{
    if (OpenProgramDialog->Execute(*dialogs_, this))
        loadProgramFrom(OpenProgramDialog->FileName());
}

void TForm1::loadProgramFrom(const QString& path)
{
    // The parser takes the bytes by value so they can be moved into readAlgorithm without a copy.
    std::optional<litrion::LineStore> lines = readForWindow<litrion::LineStore>(
        path, this, [](std::string bytes) { return litrion::readAlgorithm(std::move(bytes)); });
    if (!lines)
        return;
    session_.loadAlgorithm(std::move(*lines));
    // An empty algorithm gets no note, since there is nothing to run.
    if (session_.commands().count() == 0)
        return;
    if (session_.routeFromStart())
        addStatusNote(QStringLiteral("алгоритм загружен, но не выполнен (строки серые): F9 выполнит его с начала задачи"));
    else
        addStatusNote(QStringLiteral("алгоритм загружен, но не выполнен; в сосудах не начало задачи, и новые ходы "
                                     "не повторятся с её начала — F9 выполнит алгоритм с начала"));
}

// Chooses what to do from the file's kind. Each branch stores the absolute path in its dialog, so
// later dialogs and the task's origin do not depend on the working directory.
void TForm1::OpenFile(const QString& path)
{
    guarded([&] {
        const FileKind kind = fileKindOf(path);
        if (kind == FileKind::Task) {
            OpenTaskDialog->setFileName(absolutePath(path));
            loadTaskFrom(OpenTaskDialog->FileName());
        } else if (kind == FileKind::Algorithm) {
            OpenProgramDialog->setFileName(absolutePath(path));
            // A pupil's algorithm is saved under its task's name, beside it.
            const QFileInfo algorithm(OpenProgramDialog->FileName());
            // The task is looked for beside the algorithm under the same base name: "/w/jugs" plus
            // "." plus the task extension.
            const QString taskName = algorithm.completeBaseName() + QLatin1Char('.') + extensionOf(FileKind::Task);
            const QString task = algorithm.dir().filePath(taskName);
            const bool withTask = QFileInfo::exists(task);
            // The task is loaded first, so the algorithm then appears against that task's vessels.
            // Without a task, the default vessels are used and a note says so.
            if (withTask) {
                OpenTaskDialog->setFileName(task);
                loadTaskFrom(task);
            }
            loadProgramFrom(OpenProgramDialog->FileName());
            if (!withTask)
                addStatusNote(QStringLiteral("алгоритм показан для сосудов по умолчанию: задания «%1» рядом нет").arg(taskName));
        } else {
            showText(QStringLiteral("Не могу открыть «%1»: это не задание (.%2) и не алгоритм (.%3).")
                         .arg(path, extensionOf(FileKind::Task), extensionOf(FileKind::Algorithm)));
        }
    });
}

