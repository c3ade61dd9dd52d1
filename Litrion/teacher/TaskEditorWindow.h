#pragma once

#include <QWidget>
#include <array>
#include <optional>

#include "Amounts.h"
#include "LatestRequest.h"
#include "Solver.h"
#include "SolverGoal.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimer;
class UserDialogs;

// «Новая задача»: the teacher writes a task's wording and gives two or three vessels;
// as they type, the editor says what the trainer will read from the wording, whether the
// task can be solved, in how few moves and how. It warns when the wording gives no goal
// or another one than the teacher meant, and then proposes a wording that reads back as
// the goal meant. The task is saved as the trainer opens it.
class TaskEditorWindow : public QWidget {
    Q_OBJECT
public:
    TaskEditorWindow(UserDialogs& dialogs, QWidget* parent = nullptr);

    void open();
    void setWording(const QString& wording);
    void setCapacities(const litrion::Amounts& capacities);
    // The goal the teacher means; none: whatever the wording gives.
    void setIntendedGoal(std::optional<litrion::SolverGoal> goal);

    litrion::Amounts capacities() const;
    // The goal the task is solved for: the one meant, else the one read.
    std::optional<litrion::SolverGoal> goal() const;
    // What the editor shows now, worked out again at once (tests, and before saving).
    void refresh();
    // Whether a search for the fewest moves is still running.
    bool solving() const { return solver_.running(); }
    // The task file's text: the wording, then a capacity a line.
    std::string fileText() const;
    // A wording that reads back as `goal` for these vessels; empty when none is found.
    static QString proposedWording(const litrion::Amounts& capacities, const litrion::SolverGoal& goal);

private:
    void changed();
    void showReading();
    void showSolution(const litrion::SolveResult& result);
    void chooseGoal();
    void useProposal();
    void save();

    UserDialogs& dialogs_;
    QLineEdit* wording_;
    std::array<QSpinBox*, 3> capacities_{};
    QLabel* intended_;
    QLabel* reading_;
    QLabel* warning_;
    QLabel* proposal_;
    QPushButton* useProposal_;
    QLabel* solution_;
    QTimer* pause_;
    std::optional<litrion::SolverGoal> intendedGoal_;
    QString proposedText_;
    QString savedPath_;
    LatestRequest solver_;
};
