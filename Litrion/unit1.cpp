#include "unit1.h"

#include <QAction>
#include <QListView>
#include <QProgressDialog>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>
#include <limits>
#include <new>

#include "CoachTexts.h"
#include "CommandRefusal.h"
#include "Bytes.h"
#include "WayFinder.h"
#include "CommandsModel.h"
#include "ElidedLabel.h"
#include "FileDialog.h"
#include "FileIO.h"
#include "FileKind.h"
#include "LatestRequest.h"
#include "ManualWindow.h"
#include "NativePath.h"
#include "Grade.h"
#include "ReplayPlan.h"
#include "TextEncoding.h"
#include "UserTexts.h"
#include "VesselPanel.h"
#include "VesselPicture.h"
#include "StateMapWindow.h"
#include "StatusLine.h"
#include "WidgetDialogs.h"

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
    setWindowTitle(origin.empty() ? QStringLiteral("Литрион") : literalTitle(QStringLiteral("Литрион - ") + readablePath(fromBytes(origin))));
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
    if (result.stoppedAtBadLine())
        text = fromBytes(litrion::replayStopText(session_, result)) + QStringLiteral(". Выполнение остановлено.");
    // With a goal set the replay is marked as a teacher's report marks it, by the same
    // count of the fewest moves, within what it can answer on the window's thread.
    if (const std::optional<litrion::SolverGoal>& goal = session_.goal()) {
        const litrion::FewestToGoal fewest(session_.puzzleStart(), *goal, litrion::FewestToGoal::AtOnce);
        text += QLatin1Char('\n')
            + fromBytes(litrion::verdictSentence(litrion::gradeReplay(session_, result, *goal, fewest, goalMove)));
    }
    showText(text);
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
