#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "Amounts.h"
#include "ClassReport.h"
#include "LatestRequest.h"
#include "SolverGoal.h"
#include "TaskFile.h"

class ClassTableModel;
class ElidedLabel;
class QLabel;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QUrl;
class UserDialogs;

// A class marked on a task, with what the trainer needs to show one pupil's work: the
// shortest way from the task's start, drawn on the map beside the pupil's.
struct GradedClass {
    litrion::ClassReport report;
    std::vector<litrion::Amounts> shortest;  // the states of one shortest solution; empty when none
};

// «Проверка работ»: a task and the pupils' algorithms for it (a folder, some files, or
// whatever is dropped on the window), marked as litrion-tool grade marks them, beside
// the window. The table sorts by any column; a double-click or Enter on a pupil shows
// that pupil's work in the trainer.
class ClassCheckWindow : public QWidget {
    Q_OBJECT
public:
    ClassCheckWindow(UserDialogs& dialogs, QWidget* parent = nullptr);
    ~ClassCheckWindow() override;

    void open();
    // Reads the task and its goal; without a goal in its wording the teacher is asked.
    // False when it did not read or no goal was given.
    bool setTask(const QString& path);
    // Folders or files to mark; marking starts at once when there is a task.
    void setWorks(const QStringList& paths);
    void setGoal(const litrion::SolverGoal& goal);
    // Marks again, the files as they are now.
    void regrade();
    // Files dropped on the window: a task among them becomes the task, the rest the
    // works. False when none of them is a local file.
    bool dropFiles(const QList<QUrl>& urls);

    // The last marks given; null before any.
    std::shared_ptr<const GradedClass> graded() const { return graded_; }
    bool grading() const { return request_.running(); }
    const QString& taskPath() const { return taskPath_; }
    const std::optional<litrion::SolverGoal>& goal() const { return goal_; }

    // The entry shown in row `row` of the table as it is sorted now; -1 for none.
    int entryAt(int row) const;
    // The pupil after (+1) or before (-1) the current one in the table's order that has a
    // work to show, made current; -1 when there is none that way.
    int stepWork(int direction);
    // The current row's entry, made the one whose work is shown.
    void openCurrent();
    QTableView* table() const { return table_; }

signals:
    // The teacher asked to see this entry's work.
    void workChosen(int entry);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseTask();
    void chooseFolder();
    void chooseFiles();
    void chooseGoal();
    void startGrading();
    void finishGrading(std::shared_ptr<const GradedClass> graded);
    void cancelGrading();
    void showProgress();
    void showTaskLines();
    void showSummary();
    void save(int format);
    bool openable(int entry) const;
    void showMessage(const QString& text);

    UserDialogs& dialogs_;
    QString taskPath_;
    std::optional<litrion::TaskFile> task_;
    std::optional<litrion::SolverGoal> goal_;
    bool goalFromTask_ = false;
    QStringList works_;
    std::shared_ptr<const GradedClass> graded_;
    LatestRequest request_;

    ElidedLabel* taskLabel_;
    QLabel* goalLabel_;
    ElidedLabel* worksLabel_;
    QLabel* summary_;
    QProgressBar* progress_;
    QPushButton* cancel_;
    QPushButton* regrade_;
    std::vector<QPushButton*> saveButtons_;
    ClassTableModel* model_;
    QSortFilterProxyModel* sorted_;
    QTableView* table_;
    QWidget* picture_;
};
