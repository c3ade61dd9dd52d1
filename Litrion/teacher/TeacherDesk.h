#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class ClassCheckWindow;
class QAction;
class QMenu;
class TaskEditorWindow;
class TForm1;
class UserDialogs;
class WorksheetDialog;

// The teacher's side of the trainer: «Проверка работ», «Новая задача…» and «Сборник
// задач…» at the end of the file menu, and the moves from one pupil's work to the next.
// Its windows are made when first asked for.
class TeacherDesk : public QObject {
    Q_OBJECT
public:
    TeacherDesk(TForm1& form, UserDialogs& dialogs);

    // Adds the teacher's items after those `menu` has.
    void addItems(QMenu& menu);

    ClassCheckWindow& classCheck();
    TaskEditorWindow& taskEditor();
    WorksheetDialog& worksheet();

    // «Проверка работ» opened, with a task and works when given (as from the command line).
    void openClassCheck(const QString& task = {}, const QStringList& works = {});
    // Shows the work of the pupil `direction` rows after (or before) the one shown.
    void stepWork(int direction);

private:
    void showWork(int entry);

    TForm1& form_;
    UserDialogs& dialogs_;
    ClassCheckWindow* classCheck_ = nullptr;
    TaskEditorWindow* taskEditor_ = nullptr;
    WorksheetDialog* worksheet_ = nullptr;
    QAction* next_ = nullptr;
    QAction* previous_ = nullptr;
};
