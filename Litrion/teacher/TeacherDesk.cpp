/*
 * Connects the teacher's menu items to their windows and lets the teacher step through a class's
 * works in the main window. addItems has to run first, because it creates the next and previous
 * actions that classCheck and showWork later hand to other windows; until then next_ and previous_
 * are null. The check, task-editor and worksheet windows are created on first request and parented
 * to the form, which owns them. Choosing a row in the check window, or stepping with the keys,
 * leads to showWork, which opens the pupil's task and algorithm in the form.
 */
#include "TeacherDesk.h"

#include <QAction>
#include <QMenu>
#include <QStatusBar>

#include "ClassCheckWindow.h"
#include "StateMapWindow.h"
#include "TaskEditorWindow.h"
#include "WorksheetDialog.h"
#include "unit1.h"

// The form is the QObject parent, so the desk is deleted with it. The dialogs reference has to
// stay valid for as long as the desk exists.
TeacherDesk::TeacherDesk(TForm1& form, UserDialogs& dialogs)
    : QObject(&form), form_(form), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("TeacherDesk"));
}

void TeacherDesk::addItems(QMenu& menu)
{
    // Each action is also added to the form, so its shortcut works while the form is active even
    // when the menu is closed.
    const auto action = [this](const QString& caption, const char* name, QKeySequence key) {
        auto* a = new QAction(caption, &form_);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        form_.addAction(a);
        return a;
    };
    QAction* check = action(QStringLiteral("Проверка работ…"), "CheckClassAction", {});
    QAction* task = action(QStringLiteral("Новая задача…"), "NewTaskAction", {});
    QAction* sheet = action(QStringLiteral("Сборник задач…"), "WorksheetAction", {});
    next_ = action(QStringLiteral("Следующая работа"), "NextWorkAction", Qt::CTRL | Qt::Key_PageDown);
    previous_ = action(QStringLiteral("Предыдущая работа"), "PreviousWorkAction", Qt::CTRL | Qt::Key_PageUp);
    // Stepping stays off until showWork has opened a first work, because before that there is no
    // row to step from.
    next_->setEnabled(false);
    previous_->setEnabled(false);
    connect(check, &QAction::triggered, this, [this] { openClassCheck(); });
    connect(task, &QAction::triggered, this, [this] { taskEditor().open(); });
    connect(sheet, &QAction::triggered, this, [this] { worksheet().open(); });
    connect(next_, &QAction::triggered, this, [this] { stepWork(1); });
    connect(previous_, &QAction::triggered, this, [this] { stepWork(-1); });

    menu.addSeparator();
    menu.addAction(check);
    menu.addActions({next_, previous_});
    menu.addSeparator();
    menu.addActions({task, sheet});
}

// The workChosen connection is made only when the window is created, so every later caller gets
// the same window, already wired to showWork.
ClassCheckWindow& TeacherDesk::classCheck()
{
    if (classCheck_ == nullptr) {
        classCheck_ = new ClassCheckWindow(dialogs_, &form_);
        // The moves through the class work from the table too.
        classCheck_->addActions({next_, previous_});
        connect(classCheck_, &ClassCheckWindow::workChosen, this, &TeacherDesk::showWork);
    }
    return *classCheck_;
}

TaskEditorWindow& TeacherDesk::taskEditor()
{
    if (taskEditor_ == nullptr)
        taskEditor_ = new TaskEditorWindow(dialogs_, &form_);
    return *taskEditor_;
}

WorksheetDialog& TeacherDesk::worksheet()
{
    if (worksheet_ == nullptr)
        worksheet_ = new WorksheetDialog(dialogs_, &form_);
    return *worksheet_;
}

// An empty task or list leaves whatever the window already holds, so opening it from the menu
// keeps an earlier selection.
void TeacherDesk::openClassCheck(const QString& task, const QStringList& works)
{
    ClassCheckWindow& window = classCheck();
    window.open();
    if (!task.isEmpty())
        window.setTask(task);
    if (!works.isEmpty())
        window.setWorks(works);
}

// Before the check window exists there is nothing to step through. A negative row means the step
// would pass an end: direction 1 on the last row only shows the "last work" message and keeps the
// current work on screen.
void TeacherDesk::stepWork(int direction)
{
    if (classCheck_ == nullptr)
        return;
    const int entry = classCheck_->stepWork(direction);
    if (entry < 0) {
        form_.statusBar()->showMessage(direction > 0 ? QStringLiteral("Это последняя работа класса.")
                                                     : QStringLiteral("Это первая работа класса."));
        return;
    }
    showWork(entry);
}

// It needs both a graded class and a goal from the check window, and does nothing without either.
// The entry is a row index into the report, and at() throws if it is out of range.
void TeacherDesk::showWork(int entry)
{
    const std::shared_ptr<const GradedClass> graded = classCheck_->graded();
    if (!graded || !classCheck_->goal())
        return;
    const litrion::ClassEntry& work = graded->report.entries.at(static_cast<std::size_t>(entry));
    const QString note = QStringLiteral("работа «%1»: F8 — шаг, Ctrl+Z — шаг назад, Ctrl+PgDown и Ctrl+PgUp — "
                                        "следующая и предыдущая работа")
                             .arg(work.name());
    // The shortest route goes along for the state map's guide, and the note goes to the status
    // line.
    form_.openWork(classCheck_->taskPath(), work.file, *classCheck_->goal(), graded->shortest,
        QStringLiteral("работа «%1»").arg(work.name()), note);
    // openWork may create the map window, so the step actions are added to it after each open. A
    // widget never holds the same action twice.
    if (auto* map = form_.findChild<StateMapWindow*>())
        map->addActions({next_, previous_});
    next_->setEnabled(true);
    previous_->setEnabled(true);
}
