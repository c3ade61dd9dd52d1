#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>

#include "Buckets.h"
#include "CommandList.h"
#include "MoveHistory.h"
#include "Operation.h"
#include "PuzzleEffects.h"
#include "Replay.h"

class QAction;
class QLabel;
class QListView;
class QMenu;
class QPushButton;
class QSplitter;
class QStatusBar;
class QToolBar;
class Coach;
class CommandsModel;
class ElidedLabel;
class TFileDialog;
class UserDialogs;
class VesselPanel;
namespace litrion { class DrawSurface; }

// The trainer's main window: the vessels, the twelve moves, the command list and the picture.
class TForm1 : public QMainWindow, private litrion::PuzzleEffects {
    Q_OBJECT
public:
    // dialogs: where message boxes and file dialogs go; the real widgets when null.
    explicit TForm1(UserDialogs* dialogs = nullptr, QWidget* parent = nullptr);
    ~TForm1() override;

    litrion::TBuckets Buckets;

    const litrion::CommandList& Commands() const { return commands_; }
    // Runs when the About command is chosen; set by start-up once the About window exists.
    void setAboutHandler(std::function<void()> handler) { aboutHandler_ = std::move(handler); }

    int BucketsNum() const;
    void ClearBuckets();
    void AddCommand(const std::string& text);

    void FillAActionExecute();
    void FillBActionExecute();
    void FillCActionExecute();
    void EmptyAActionExecute();
    void EmptyBActionExecute();
    void EmptyCActionExecute();
    void AtoBActionExecute();
    void AtoCActionExecute();
    void BtoAActionExecute();
    void BtoCActionExecute();
    void CtoAActionExecute();
    void CtoBActionExecute();
    void ResetActionExecute();
    void LoadTaskActionExecute();
    void SaveProgramActionExecute();
    void LoadProgramActionExecute();
    void AboutActionExecute();

    // Coaching beyond the buttons: undo, goal, hint, solution, replay.
    void UndoActionExecute();
    void RedoActionExecute();
    void GoalActionExecute();
    void HintActionExecute();
    void SolutionActionExecute();
    void RunProgramActionExecute();
    void StepActionExecute();

    // Opens a task or an algorithm as the menu commands do; for a path given at start.
    void OpenFile(const QString& path);
    Coach& coach() { return *coach_; }

    void FormShow();
    void RightPanelPaint(litrion::DrawSurface& surface);

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct ActionDef;

    void buildActions();
    void buildMenu();
    void fillExamplesMenu(QMenu* menu);
    void buildLayout();
    QWidget* buildLeftPanel();
    QWidget* buildButtonsPanel();
    void placeWindow();
    QAction* makeAction(const ActionDef& def);

    // The general error report: a failure ends the handler with a message, the window goes on.
    void guarded(const std::function<void()>& handler);
    void operate(litrion::Operation op);
    // Everything that follows a change of the amounts: picture, status, undo state.
    void stateChanged();
    // Undo state and the coach's figures, after the moves made have changed.
    void movesChanged();
    void freshStart();
    void updateActions();
    void announceGoal(int moves, int shortest);
    bool ensureGoal();
    void applySolution(const std::vector<litrion::Operation>& ops);
    bool replayStep(bool quiet);
    void startReplay();
    void loadTaskFrom(const QString& path);
    void loadProgramFrom(const QString& path);
    void refreshPicture();
    void selectRow(int row);
    QString proposedAlgorithmName() const;

    // Effects of a move.
    void addCommand(std::string_view text) override;
    void showMessage(std::string_view text) override;
    void redraw() override;

    void showText(const QString& text);

    std::unique_ptr<UserDialogs> ownDialogs_;
    UserDialogs* dialogs_;
    litrion::CommandList commands_;
    litrion::MoveHistory history_;
    litrion::Replay replay_;
    // Where the puzzle starts: the default puzzle, or every vessel empty after a load or reset.
    litrion::TBuckets puzzleStart_;
    std::function<void()> aboutHandler_;
    Coach* coach_ = nullptr;
    QAction* UndoAction = nullptr;
    QAction* RedoAction = nullptr;

    CommandsModel* model_ = nullptr;
    QToolBar* ToolBar1 = nullptr;
    ElidedLabel* TopPanel = nullptr;
    QListView* CommandsBox = nullptr;
    QSplitter* Splitter1 = nullptr;
    VesselPanel* RightPanel = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    TFileDialog* OpenTaskDialog = nullptr;
    TFileDialog* SaveProgramDialog = nullptr;
    TFileDialog* OpenProgramDialog = nullptr;
};
