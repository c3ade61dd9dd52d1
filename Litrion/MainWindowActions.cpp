// The main window's actions, the seventeen of its stored layout and the coaching ones,
// and its menu.
#include "unit1.h"

#include <QAction>
#include <QFileInfo>
#include <QMenuBar>

#include "Bytes.h"
#include "ExampleTasks.h"
#include "FileDialog.h"
#include "MoveKeyFilter.h"
#include "StateMapWindow.h"
#include "TeacherDesk.h"

namespace {

// "FillAAction", "EmptyBAction", "AtoCAction": the action's name from its move.
QString actionName(const litrion::MoveInfo& move)
{
    // VesselLetters is indexed by the vessel's number, and .at throws if that number is past the
    // table.
    const auto letter = [](std::uint8_t vessel) { return QLatin1Char(litrion::VesselLetters.at(vessel).latin); };
    // Fill and Empty name one vessel. Pour leaves the switch and names its source and target, so a
    // pour from A into C gives "AtoCAction".
    switch (move.kind()) {
    case litrion::MoveKind::Fill:
        return QStringLiteral("Fill%1Action").arg(letter(move.vessel()));
    case litrion::MoveKind::Empty:
        return QStringLiteral("Empty%1Action").arg(letter(move.vessel()));
    case litrion::MoveKind::Pour:
        break;
    }
    return QStringLiteral("%1to%2Action").arg(letter(move.source)).arg(letter(move.target));
}

} // namespace

// Holds what makeAction needs for one action: its object name, caption, shortcut, the handler a
// trigger runs, and the TForm1 field that receives the made action. Move actions give nullptr for
// that field because they are kept in moveActions_ by index.
struct TForm1::ActionDef {
    QString name;
    QString caption;
    QKeySequence shortcut;
    void (TForm1::*handler)();
    QAction* TForm1::*member;
};

// Fills moveActions_ and the thirteen named action fields. buildLayout's MoveKeyFilter,
// buildButtonsPanel and buildMenu all read these pointers, so this must run before them.
void TForm1::buildActions()
{
    // In the order of the buttons, which is the order of the moves.
    static constexpr std::array<void (TForm1::*)(), 12> moves = {
        &TForm1::FillAActionExecute, &TForm1::FillBActionExecute, &TForm1::FillCActionExecute,
        &TForm1::EmptyAActionExecute, &TForm1::EmptyBActionExecute, &TForm1::EmptyCActionExecute,
        &TForm1::AtoBActionExecute, &TForm1::AtoCActionExecute, &TForm1::BtoAActionExecute,
        &TForm1::BtoCActionExecute, &TForm1::CtoAActionExecute, &TForm1::CtoBActionExecute,
    };
    // Each MoveTable entry's op is the index into both moveActions_ and the handler array, so the
    // handler array has to stay in op order. A reordered table would bind a button's caption to
    // another move's handler.
    for (const litrion::MoveInfo& move : litrion::MoveTable) {
        const auto index = static_cast<std::size_t>(move.op);
        // The member field is nullptr here; the loop stores the result itself, and makeAction
        // never reads that field.
        moveActions_[index] = makeAction({actionName(move), fromBytes(move.text), {}, moves[index], nullptr});
    }
    const std::array<ActionDef, 13> others = {{
        {QStringLiteral("LoadTaskAction"), QStringLiteral("Загрузить задание"), Qt::CTRL | Qt::Key_O,
         &TForm1::LoadTaskActionExecute, &TForm1::LoadTaskAction},
        {QStringLiteral("SaveProgramAction"), QStringLiteral("Сохранить алгоритм"), {}, &TForm1::SaveProgramActionExecute, &TForm1::SaveProgramAction},
        {QStringLiteral("ResetAction"), QStringLiteral("Начать заново"), {}, &TForm1::ResetActionExecute, &TForm1::ResetAction},
        {QStringLiteral("LoadProgramAction"), QStringLiteral("Загрузить алгоритм"), Qt::CTRL | Qt::SHIFT | Qt::Key_O,
         &TForm1::LoadProgramActionExecute, &TForm1::LoadProgramAction},
        {QStringLiteral("AboutAction"), QStringLiteral("О программе"), {}, &TForm1::AboutActionExecute, &TForm1::AboutAction},
        {QStringLiteral("ManualAction"), QStringLiteral("Руководство"), Qt::Key_F1, &TForm1::ManualActionExecute, &TForm1::ManualAction},
        {QStringLiteral("UndoAction"), QStringLiteral("Отменить ход"), Qt::CTRL | Qt::Key_Z, &TForm1::UndoActionExecute, &TForm1::UndoAction},
        {QStringLiteral("RedoAction"), QStringLiteral("Вернуть ход"), Qt::CTRL | Qt::SHIFT | Qt::Key_Z,
         &TForm1::RedoActionExecute, &TForm1::RedoAction},
        {QStringLiteral("GoalAction"), QStringLiteral("Цель…"), Qt::CTRL | Qt::Key_G, &TForm1::GoalActionExecute, &TForm1::GoalAction},
        {QStringLiteral("HintAction"), QStringLiteral("Подсказка"), Qt::CTRL | Qt::Key_H, &TForm1::HintActionExecute, &TForm1::HintAction},
        {QStringLiteral("SolutionAction"), QStringLiteral("Показать решение"), Qt::CTRL | Qt::SHIFT | Qt::Key_H,
         &TForm1::SolutionActionExecute, &TForm1::SolutionAction},
        {QStringLiteral("RunProgramAction"), QStringLiteral("Выполнить алгоритм"), Qt::Key_F9,
         &TForm1::RunProgramActionExecute, &TForm1::RunProgramAction},
        {QStringLiteral("StepAction"), QStringLiteral("Шаг"), Qt::Key_F8, &TForm1::StepActionExecute, &TForm1::StepAction},
    }};
    // this->*def.member writes into the field the entry names, so the LoadTaskAction entry leaves
    // its action in LoadTaskAction.
    for (const ActionDef& def : others)
        this->*def.member = makeAction(def);
}

QAction* TForm1::makeAction(const ActionDef& def)
{
    // Parented to the window, which owns and deletes it.
    auto* action = new QAction(def.caption, this);
    action->setObjectName(def.name);
    action->setShortcut(def.shortcut);
    // Added to the window so its shortcut works even when no menu or button shows it.
    addAction(action);
    // The handler pointer is copied into the lambda by value, so the action keeps working after
    // the ActionDef table goes out of scope. Each trigger runs the handler through guarded.
    connect(action, &QAction::triggered, this, [this, handler = def.handler] { guarded([&] { (this->*handler)(); }); });
    return action;
}

// Makes the state map on the first call and returns that same window afterwards. Later calls
// ignore `solution`, so the map takes only the shortcuts the menu held at that first call.
StateMapWindow& TForm1::stateMap(const QMenu& solution)
{
    if (map_ == nullptr) {
        map_ = new StateMapWindow(session_, *dialogs_, this);
        // The map is where the pupil looks while working: moves and the menu's keys work there too.
        moveKeys_->serve(map_);
        map_->takeShortcutsOf(solution.actions());
    }
    return *map_;
}

void TForm1::buildMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // Appends a group of actions and then a separator, so every group added this way ends with a
    // separator.
    const auto add = [](QMenu* menu, std::initializer_list<QAction*> actions) {
        menu->addActions(actions);
        menu->addSeparator();
    };
    QMenu* file = bar->addMenu(QStringLiteral("&Файл"));
    add(file, {LoadTaskAction, SaveProgramAction});
    QMenu* examples = file->addMenu(QStringLiteral("Примеры задач"));
    examples->setObjectName(QStringLiteral("ExamplesMenu"));
    // The second callback marks an example as solved by its canonical path, the same form
    // announceGoal stores in solvedTasks_. Two spellings of one file therefore match.
    addExampleTasks(
        examples,
        [this](const QString& path) {
            guarded([&] {
                // The open dialog's file name is set as well, so the next open dialog starts there
                // and proposedAlgorithmName takes its name from this example.
                OpenTaskDialog->setFileName(path);
                loadTaskFrom(path);
            });
        },
        [this](const QString& path) { return solvedTasks_.contains(QFileInfo(path).canonicalFilePath()); });

    QMenu* solution = bar->addMenu(QStringLiteral("&Решение"));
    add(solution, {ResetAction});
    add(solution, {UndoAction, RedoAction});
    solution->addActions({GoalAction, HintAction, SolutionAction});
    // Given a factory rather than a window, so the state map is built only when the menu first
    // asks for it.
    addStateMap(this, solution, [this, solution]() -> StateMapWindow& { return stateMap(*solution); });
    solution->addSeparator();
    solution->addActions({RunProgramAction, StepAction});

    QMenu* help = bar->addMenu(QStringLiteral("&Справка"));
    add(help, {AboutAction});
    help->addAction(ManualAction);

    // The teacher's items go into the File menu after the examples submenu.
    teacher_ = new TeacherDesk(*this, *dialogs_);
    teacher_->addItems(*file);
}

