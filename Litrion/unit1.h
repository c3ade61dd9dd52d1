#pragma once

#include <QMainWindow>
#include <QSet>
#include <array>
#include <functional>
#include <memory>

#include "FileDialog.h"
#include "Operation.h"
#include "Session.h"
#include "Tutor.h"

class QAction;
class QListView;
class QMenu;
class QProgressDialog;
class QSplitter;
class QStatusBar;
class QToolBar;
class WayFinder;
class CommandsModel;
class ElidedLabel;
class MoveKeyFilter;
class LatestRequest;
class StateMapWindow;
class StatusLine;
class TeacherDesk;
class UserDialogs;
class VesselPanel;
namespace litrion { class DrawSurface; }

// The trainer's main window. The puzzle itself, the command list, the history, the
// replay and the goal live in the session; the window lays out the controls, turns
// actions into session operations and the session's reports into widgets.
// Its code: unit1.cpp (the session shown, the replay), MainWindowLayout.cpp,
// MainWindowActions.cpp, MainWindowFiles.cpp and MainWindowCoaching.cpp.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // dialogs: where message boxes and file dialogs go; the real widgets when null.
    explicit TForm1(UserDialogs* dialogs = nullptr, QWidget* parent = nullptr);
    ~TForm1() override;

    litrion::Session& session() { return session_; }
    const litrion::Session& session() const { return session_; }
    WayFinder& wayFinder() { return *wayFinder_; }
    // Runs when the About command is chosen; set by start-up once the About window exists.
    void setAboutHandler(std::function<void()> handler) { aboutHandler_ = std::move(handler); }
    // Opens a task or an algorithm as the menu commands do; for a path given at start.
    void OpenFile(const QString& path);
    // A pupil's work as the teacher looks at it: the task with this goal and the pupil's
    // algorithm, loaded and not replayed, so «Шаг» goes through it from the start; the
    // map shows the pupil's path beside `shortest`, the states of a shortest way. The
    // caption names the work (`title`) while its task is shown; `note` goes to the status bar.
    void openWork(const QString& task, const QString& algorithm, const litrion::SolverGoal& goal,
        std::vector<litrion::Amounts> shortest, const QString& title, const QString& note);
    // The teacher's items of the file menu: checking a class, new tasks, a worksheet.
    TeacherDesk& teacher() { return *teacher_; }

    void FillAActionExecute() { press(litrion::Operation::FillA); }
    void FillBActionExecute() { press(litrion::Operation::FillB); }
    void FillCActionExecute() { press(litrion::Operation::FillC); }
    void EmptyAActionExecute() { press(litrion::Operation::EmptyA); }
    void EmptyBActionExecute() { press(litrion::Operation::EmptyB); }
    void EmptyCActionExecute() { press(litrion::Operation::EmptyC); }
    void AtoBActionExecute() { press(litrion::Operation::AtoB); }
    void AtoCActionExecute() { press(litrion::Operation::AtoC); }
    void BtoAActionExecute() { press(litrion::Operation::BtoA); }
    void BtoCActionExecute() { press(litrion::Operation::BtoC); }
    void CtoAActionExecute() { press(litrion::Operation::CtoA); }
    void CtoBActionExecute() { press(litrion::Operation::CtoB); }
    void ResetActionExecute() { session_.reset(); }
    void LoadTaskActionExecute();
    void SaveProgramActionExecute();
    void LoadProgramActionExecute();
    void AboutActionExecute();
    void ManualActionExecute();

    // Coaching beyond the buttons: undo, goal, hint, solution, replay.
    void UndoActionExecute() { session_.undo(); }
    void RedoActionExecute() { session_.redo(); }
    void GoalActionExecute();
    void HintActionExecute();
    void SolutionActionExecute();
    void RunProgramActionExecute();
    void StepActionExecute() { replayEnded(session_.replayStep()); }

    void FormShow();
    void RightPanelPaint(litrion::DrawSurface& surface);

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct ActionDef;

    // Layout, in MainWindowLayout.cpp.
    void buildLayout();
    QWidget* buildLeftPanel();
    QWidget* buildButtonsPanel();
    void placeWindow();
    // Actions and menu, in MainWindowActions.cpp.
    void buildActions();
    QAction* makeAction(const ActionDef& def);
    void buildMenu();
    // The map of states, made when first opened.
    StateMapWindow& stateMap(const QMenu& solution);

    // The general error report: a failure ends the handler with a message, the window goes on.
    void guarded(const std::function<void()>& handler);

    void press(litrion::Operation op);
    // Everything that follows a change of the session: picture, task, status, actions, map.
    void sessionChanged(const litrion::Session::Report& report);
    void showTask();
    void refreshPicture();
    void showStatus();
    // Adds to what the status bar says until the next change.
    void addStatusNote(const QString& note);
    void selectRow(int row);
    // `goalMove`: where the replay first met the goal, when worked out with it.
    void replayEnded(const litrion::Session::ReplayResult& result, std::optional<int> goalMove = std::nullopt);
    void showReplayProgress();
    void endReplayProgress();
    void announceGoal(int moves, int shortest);
    bool ensureGoal();
    void loadTaskFrom(const QString& path);
    void loadProgramFrom(const QString& path);
    QString proposedAlgorithmName() const;
    void showText(const QString& text);

    std::unique_ptr<UserDialogs> ownDialogs_;
    UserDialogs* dialogs_;
    litrion::Session session_;
    std::function<void()> aboutHandler_;
    WayFinder* wayFinder_ = nullptr;
    StateMapWindow* map_ = nullptr;
    TeacherDesk* teacher_ = nullptr;
    MoveKeyFilter* moveKeys_ = nullptr;
    LatestRequest* replay_ = nullptr;  // a long «Выполнить алгоритм», worked out beside the window
    QProgressDialog* replayProgress_ = nullptr;
    litrion::Tutor tutor_;  // what each move did, the hint ladder, the pupil's record
    QString statusNote_;  // said after the coach's figures until the next change
    // The task files whose own goal was reached since the program started, by their
    // canonical paths: ticked in «Примеры задач».
    QSet<QString> solvedTasks_;
    // The actions, named as the menu items and buttons that trigger them; the moves in
    // the order of the move table, which is the order of the buttons.
    std::array<QAction*, 12> moveActions_{};
    QAction* LoadTaskAction = nullptr;
    QAction* SaveProgramAction = nullptr;
    QAction* ResetAction = nullptr;
    QAction* LoadProgramAction = nullptr;
    QAction* AboutAction = nullptr;
    QAction* ManualAction = nullptr;
    QAction* UndoAction = nullptr;
    QAction* RedoAction = nullptr;
    QAction* GoalAction = nullptr;
    QAction* HintAction = nullptr;
    QAction* SolutionAction = nullptr;
    QAction* RunProgramAction = nullptr;
    QAction* StepAction = nullptr;

    CommandsModel* model_ = nullptr;
    QToolBar* ToolBar1 = nullptr;
    ElidedLabel* TopPanel = nullptr;
    QListView* CommandsBox = nullptr;
    QSplitter* Splitter1 = nullptr;
    VesselPanel* RightPanel = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    StatusLine* statusLine_ = nullptr;
    DialogFolders dialogFolders_;
    TFileDialog* OpenTaskDialog = nullptr;
    TFileDialog* SaveProgramDialog = nullptr;
    TFileDialog* OpenProgramDialog = nullptr;
};
