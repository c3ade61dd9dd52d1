#include "unit1.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QListView>
#include <QProgressDialog>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>
#include <limits>
#include <new>

#include "AlgorithmFile.h"
#include "CoachTexts.h"
#include "CommandRefusal.h"
#include "Bytes.h"
#include "WayFinder.h"
#include "CommandsModel.h"
#include "ElidedLabel.h"
#include "FileDialog.h"
#include "FileIO.h"
#include "FileKind.h"
#include "GoalAdvice.h"
#include "LatestRequest.h"
#include "ManualWindow.h"
#include "Grade.h"
#include "NativePath.h"
#include "SaveChoice.h"
#include "ReplayPlan.h"
#include "SolutionModel.h"
#include "TaskFile.h"
#include "TaskFileReason.h"
#include "TaskReading.h"
#include "TextEncoding.h"
#include "UserTexts.h"
#include "VesselPanel.h"
#include "VesselPicture.h"
#include "StateMapWindow.h"
#include "StatusLine.h"
#include "WidgetDialogs.h"
#include "WindowRead.h"

using litrion::Operation;
using litrion::Session;

namespace {

// The fewest moves from the amounts the coach last looked at, once it knows them.
std::optional<int> coachDistance(const WayFinder& coach)
{
    if (!coach.ready() || !coach.fewest().solved())
        return std::nullopt;
    return coach.fewest().movesSaturated();
}

// Qt reads "[*]" in a window title as the place of the modified mark; doubled, it stays.
QString literalTitle(QString text)
{
    return text.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

// "6 ходов" that no line break parts.
QString unbroken(QString text)
{
    return text.replace(QLatin1Char(' '), QChar(0x00A0));
}

// Every applied move is kept for undo, so a solution of millions of moves would
// take gigabytes; one this long is shown, not applied.
constexpr std::size_t MaxAppliedMoves = 100'000;

// Shorter algorithms are replayed at once: a thread would cost more than it saves.
constexpr std::size_t ReplayHereLines = 20'000;
// A replay still running after this long shows its progress and «Отмена».
constexpr int ReplayProgressDelayMs = 200;
constexpr int ProgressSteps = 1000;

} // namespace

TForm1::TForm1(UserDialogs* dialogs, QWidget* parent)
    : QMainWindow(parent),
      ownDialogs_(dialogs ? nullptr : std::make_unique<WidgetDialogs>()),
      dialogs_(dialogs ? dialogs : ownDialogs_.get())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Литрион"));
    const auto dialog = [this](const char* name, FileKind kind, bool save) {
        return new TFileDialog(QString::fromLatin1(name), dialogFilter(kind), extensionOf(kind), save, dialogFolders_, this);
    };
    OpenTaskDialog = dialog("OpenTaskDialog", FileKind::Task, false);
    SaveProgramDialog = dialog("SaveProgramDialog", FileKind::Algorithm, true);
    OpenProgramDialog = dialog("OpenProgramDialog", FileKind::Algorithm, false);
    wayFinder_ = new WayFinder(session_, this);
    replay_ = new LatestRequest(QStringLiteral("Не хватило памяти, чтобы выполнить алгоритм."), this);
    connect(replay_, &LatestRequest::failed, this, [this](const QString& text) {
        endReplayProgress();
        showText(text);
    });
    connect(replay_, &LatestRequest::progressed, this, &TForm1::showReplayProgress);
    connect(wayFinder_, &WayFinder::changed, this, &TForm1::showStatus);
    connect(wayFinder_, &WayFinder::goalReached, this, &TForm1::announceGoal);
    buildActions();
    buildLayout();
    buildMenu();
    placeWindow();
    session_.setListener([this](const Session::Report& report) { sessionChanged(report); });
    sessionChanged({~0u, std::nullopt});
}

TForm1::~TForm1()
{
    session_.setListener(nullptr);
    session_.setLinesObserver(nullptr);
}

void TForm1::guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::bad_alloc&) {
        showText(QStringLiteral("Компьютеру не хватило памяти, команда не выполнена."));
    } catch (const std::exception& error) {
        showText(fromBytes(error.what()));
    } catch (...) {
        showText(QStringLiteral("Что-то пошло не так, команда не выполнена."));
    }
}

void TForm1::showText(const QString& text)
{
    dialogs_->showMessage(this, text);
}

// ---- The session, shown ------------------------------------------------------------

void TForm1::press(Operation op)
{
    const Session::PressResult result = session_.press(op);
    if (!result.applied) {
        showText(fromBytes(litrion::RefusalText));
        // The fixed word says nothing of why; the status bar does, until the next change.
        StatusBar1->showMessage(fromBytes(litrion::refusedMoveText(session_.refusalOf(op))));
    } else if (result.endedReplay) {
        addStatusNote(QStringLiteral("выполнение по шагам остановлено на строке %1, ваш ход записан перед ней")
                          .arg(result.replayLine + 1));
    }
}

void TForm1::sessionChanged(const Session::Report& report)
{
    // A replay worked out for the session as it was would no longer fit.
    if (replay_->running()) {
        replay_->cancel();
        endReplayProgress();
    }
    statusNote_.clear();
    StatusBar1->clearMessage();
    // The coach still holds the distance from before the change.
    tutor_.follow(report, coachDistance(*wayFinder_), session_.opening());
    if (report.has(Session::PuzzleChanged))
        showTask();
    if (report.has(Session::AmountsChanged) || report.has(Session::PuzzleChanged))
        refreshPicture();
    UndoAction->setEnabled(session_.canUndo());
    RedoAction->setEnabled(session_.canRedo());
    if (report.has(Session::GoalChanged))
        wayFinder_->goalChanged();
    model_->setRoute(session_.routeBegin(), session_.routeEnd());
    // The coach may announce the goal reached in a modal message: the map shows the
    // winning move behind it.
    if (map_ != nullptr)
        map_->follow();
    if (report.changes & (Session::AmountsChanged | Session::PuzzleChanged | Session::HistoryChanged | Session::GoalChanged)) {
        litrion::TBuckets start = session_.buckets();
        const litrion::Amounts& from = session_.routeOrigin();
        for (std::size_t i = 0; i < start.size(); ++i)
            start[i].Water = from[i];
        wayFinder_->update(session_.buckets(), start, session_.movesMade());
    }
}

void TForm1::showTask()
{
    TopPanel->setText(fromBytes(litrion::readableText(session_.taskText())));
    const std::string& origin = session_.taskOrigin();
    setWindowTitle(origin.empty() ? QStringLiteral("Литрион") : literalTitle(QStringLiteral("Литрион - ") + fromBytes(origin)));
}

void TForm1::refreshPicture()
{
    const litrion::Amounts capacities = litrion::capacitiesOf(session_.buckets());
    RightPanel->setAccessibleDescription(fromBytes(litrion::fillText(session_.amounts(), capacities)));
    RightPanel->repaint();
}

void TForm1::showStatus()
{
    QString text = wayFinder_->statusText(session_.capacities());
    if (!text.isEmpty())
        text += fromBytes(tutor_.statusSuffix(coachDistance(*wayFinder_)));
    if (!statusNote_.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral(" · ")) + statusNote_;
    statusLine_->setText(text);
}

void TForm1::addStatusNote(const QString& note)
{
    statusNote_ += (statusNote_.isEmpty() ? QString() : QStringLiteral(" · ")) + note;
    showStatus();
}

void TForm1::selectRow(int row)
{
    if (row < 0) {
        CommandsBox->clearSelection();
        return;
    }
    const QModelIndex index = model_->index(row);
    CommandsBox->setCurrentIndex(index);
    CommandsBox->scrollTo(index);
}

// The lines are worked through beside the window, from a copy the list shares with the
// work; the session then takes the replay in as one change, scrolling the list once.
void TForm1::RunProgramActionExecute()
{
    const litrion::CommandList::Lines lines = session_.commands().shared();
    const auto first = static_cast<std::size_t>(session_.replayBegin());
    // What undo keeps of every move, and where the goal is first met, are worked out there
    // too: taking the replay in then costs the window nothing that grows with the algorithm.
    auto work = [lines, first, start = session_.puzzleStart(), rules = session_.rules(), goal = session_.goal()](
                    LatestRequest::Ticket& ticket) {
        return std::make_shared<litrion::ReplayPlan>(
            litrion::planReplay(start, *lines, first, &ticket.cancel, &ticket.done, rules, true, goal));
    };
    auto deliver = [this](const std::shared_ptr<litrion::ReplayPlan>& plan) {
        endReplayProgress();
        guarded([&] {
            const std::optional<int> goalMove =
                session_.planFits(*plan) && plan->goal == session_.goal() ? std::optional(plan->goalMove) : std::nullopt;
            replayEnded(session_.applyReplay(std::move(*plan)), goalMove);
        });
    };
    if (lines->size() - first <= ReplayHereLines) {
        replay_->runHere(work, deliver);
        return;
    }
    replay_->start(work, deliver, lines->size() - first);
    QTimer::singleShot(ReplayProgressDelayMs, this, &TForm1::showReplayProgress);
}

void TForm1::showReplayProgress()
{
    const std::optional<LatestRequest::Progress> progress = replay_->progress();
    if (!progress)
        return;
    if (replayProgress_ == nullptr) {
        replayProgress_ = new QProgressDialog(QStringLiteral("Выполняю алгоритм…"), QStringLiteral("Отмена"), 0,
            ProgressSteps, this);
        replayProgress_->setObjectName(QStringLiteral("ReplayProgressDialog"));
        replayProgress_->setWindowTitle(QStringLiteral("Выполнить алгоритм"));
        replayProgress_->setWindowModality(Qt::WindowModal);
        replayProgress_->setAutoClose(false);
        replayProgress_->setAutoReset(false);
        // Shown when this window says so, not by the dialog's own clock.
        replayProgress_->setMinimumDuration(std::numeric_limits<int>::max());
        connect(replayProgress_, &QProgressDialog::canceled, this, [this] {
            replay_->cancel();
            endReplayProgress();
        });
    }
    const double part = progress->total == 0 ? 0.0 : static_cast<double>(progress->done) / static_cast<double>(progress->total);
    replayProgress_->show();
    // A modal progress dialog lets events through as its value changes: the replay may end there.
    replayProgress_->setValue(static_cast<int>(part * ProgressSteps));
    if (!replay_->running())
        endReplayProgress();
}

void TForm1::endReplayProgress()
{
    if (replayProgress_ != nullptr)
        replayProgress_->hide();
}

void TForm1::replayEnded(const Session::ReplayResult& result, std::optional<int> goalMove)
{
    if (!result.ended)
        return;
    QString text = QStringLiteral("Алгоритм выполнен до конца.");
    if (result.outcome != Session::ReplayOutcome::Applied && result.outcome != Session::ReplayOutcome::Finished) {
        const auto row = static_cast<std::size_t>(result.line);
        const std::string_view line = session_.commands().line(result.line);
        text = fromBytes(litrion::replayStopText(result.outcome, row + 1, line, litrion::refusalOfLine(session_, line)))
            + QStringLiteral(". Выполнение остановлено.");
    }
    // With a goal set the replay is marked as a teacher's report marks it, by the same
    // count of the fewest moves, within what it can answer on the window's thread.
    if (const std::optional<litrion::SolverGoal>& goal = session_.goal()) {
        const litrion::FewestToGoal fewest(session_.puzzleStart(), *goal, litrion::FewestToGoal::AtOnce);
        text += QLatin1Char('\n')
            + fromBytes(litrion::verdictSentence(litrion::gradeReplay(session_, result, *goal, fewest, goalMove)));
    }
    showText(text);
}

// ---- Files --------------------------------------------------------------------------

void TForm1::LoadTaskActionExecute()
{
    // The file is read and checked whole before anything changes.
    if (OpenTaskDialog->Execute(*dialogs_, this))
        loadTaskFrom(OpenTaskDialog->FileName());
}

void TForm1::loadTaskFrom(const QString& path)
{
    const std::optional<litrion::TaskFile> read =
        readForWindow<litrion::TaskFile>(path, this, [](const std::string& bytes) { return litrion::readTask(bytes); });
    if (!read)
        return;
    const litrion::TaskFile& task = *read;
    if (!session_.loadTask(task, path.toStdString())) {
        showText(fromBytes(litrion::FileErrorText) + path + QLatin1Char('\n') + fromBytes(litrion::taskFileReason(task)));
        return;
    }
    // A wording that fills a vessel, takes a move away or asks for what cannot be measured
    // is said back at once, so a teacher sees what the trainer took it to mean; the goal
    // read the coach names already.
    const litrion::TaskReading reading = litrion::readTaskText(task.Text, session_.capacities());
    if (reading.goal && reading.changesPuzzle())
        addStatusNote(fromBytes(reading.saidOfPuzzle));
    else if (!reading.goal && (reading.changesPuzzle() || !reading.refusal.empty()))
        addStatusNote(fromBytes(reading.said));
    if (session_.routeBegin() > 0)
        addStatusNote(QStringLiteral("строки прежней задачи показаны серым: в ходы этой задачи они не входят"));
}

QString TForm1::proposedAlgorithmName() const
{
    const QString path = OpenTaskDialog->FileName();
    return path.isEmpty() ? QString() : QFileInfo(path).completeBaseName();
}

void TForm1::SaveProgramActionExecute()
{
    const std::optional<litrion::LineStore> lines = linesToSave(session_, *dialogs_, this);
    if (!lines)
        return;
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
    std::optional<litrion::LineStore> lines = readForWindow<litrion::LineStore>(
        path, this, [](std::string bytes) { return litrion::readAlgorithm(std::move(bytes)); });
    if (!lines)
        return;
    session_.loadAlgorithm(std::move(*lines));
    if (session_.commands().count() == 0)
        return;
    if (session_.routeFromStart())
        addStatusNote(QStringLiteral("алгоритм загружен, но не выполнен (строки серые): F9 выполнит его с начала задачи"));
    else
        addStatusNote(QStringLiteral("алгоритм загружен, но не выполнен; в сосудах не начало задачи, и новые ходы "
                                     "не повторятся с её начала — F9 выполнит алгоритм с начала"));
}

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
            const QString taskName = algorithm.completeBaseName() + QLatin1Char('.') + extensionOf(FileKind::Task);
            const QString task = algorithm.dir().filePath(taskName);
            const bool withTask = QFileInfo::exists(task);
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

void TForm1::openWork(const QString& task, const QString& algorithm, const litrion::SolverGoal& goal,
    std::vector<litrion::Amounts> shortest, const QString& title, const QString& note)
{
    guarded([&] {
        OpenTaskDialog->setFileName(task);
        loadTaskFrom(task);
        if (session_.taskOrigin() != task.toStdString())
            return;  // the task did not read, and said why
        if (session_.goal() != goal)
            session_.setGoal(goal);
        OpenProgramDialog->setFileName(algorithm);
        loadProgramFrom(algorithm);
        setWindowTitle(windowTitle() + QStringLiteral(" — ") + literalTitle(title));
        addStatusNote(note);
        const bool mapShown = map_ != nullptr && map_->isVisible();
        if (!mapShown)
            if (QAction* map = findChild<QAction*>(QStringLiteral("MapAction")))
                map->trigger();
        if (map_ != nullptr)
            map_->setGuide(std::move(shortest));
        // The keys step through the work here, not in the map.
        activateWindow();
        raise();
    });
}

void TForm1::AboutActionExecute()
{
    if (aboutHandler_)
        aboutHandler_();
}

void TForm1::ManualActionExecute()
{
    showManual(this);
}

// ---- Coaching -----------------------------------------------------------------------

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

// ---- Window events ------------------------------------------------------------------

void TForm1::FormShow()
{
    session_.setPuzzle(litrion::DefaultPuzzle());
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TForm1::RightPanelPaint(litrion::DrawSurface& surface)
{
    litrion::paintVessels(surface, session_.buckets(), RightPanel->width(), RightPanel->height());
}
