#include "unit1.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <new>

#include "AlgorithmFile.h"
#include "Bytes.h"
#include "GoalAdvice.h"
#include "UserTexts.h"
#include "Coach.h"
#include "CommandHint.h"
#include "CommandsModel.h"
#include "ElidedLabel.h"
#include "FileDialog.h"
#include "FileIO.h"
#include "FileKind.h"
#include "MoveKeyFilter.h"
#include "MoveKeys.h"
#include "Moves.h"
#include "NativePath.h"
#include "ScreenFit.h"
#include "SolutionModel.h"
#include "TaskFile.h"
#include "TaskReason.h"
#include "TextEncoding.h"
#include "VesselPanel.h"
#include "VesselPicture.h"
#include "WindowRead.h"
#include "WidgetDialogs.h"

using litrion::Operation;

namespace {

// Layout at 96 DPI, in the window's own units.
constexpr QPoint FormPosition{386, 171};
constexpr QSize FormClientSize{807, 540};
constexpr int ToolBarHeight = 26;
constexpr int TopPanelHeight = 25;
constexpr int StatusBarHeight = 23;
constexpr int LeftPanelWidth = 326;
constexpr int ButtonsPanelWidth = 166;
constexpr int SplitterWidth = 5;
constexpr int ButtonLeft = 13;
constexpr QSize ButtonSize{141, 30};
constexpr std::array<int, 12> ButtonTops = {6, 38, 70, 109, 141, 173, 211, 243, 275, 307, 339, 371};
// The smallest window still shows every button, a few letters of each command line
// and a picture in which three vessels keep some width.
constexpr int ButtonsPanelMinimumHeight = ButtonTops.back() + ButtonSize.height() + ButtonTops.front();
constexpr int CommandsBoxMinimumWidth = 80;
constexpr QSize RightPanelMinimumSize{150, 120};

// Qt reads "[*]" in a window title as the place of the modified mark; doubled, it stays.
QString literalTitle(QString text)
{
    return text.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

// Every applied move is kept for undo, so a solution of millions of moves would
// take gigabytes; one this long is shown, not applied.
constexpr std::size_t MaxAppliedMoves = 100'000;

} // namespace

struct TForm1::ActionDef {
    const char* name;
    QString caption;
    QKeySequence shortcut;
    void (TForm1::*handler)();
};

TForm1::TForm1(UserDialogs* dialogs, QWidget* parent)
    : QMainWindow(parent),
      ownDialogs_(dialogs ? nullptr : std::make_unique<WidgetDialogs>()),
      dialogs_(dialogs ? dialogs : ownDialogs_.get())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Литрион"));
    OpenTaskDialog = new TFileDialog(QStringLiteral("OpenTaskDialog"), dialogFilter(FileKind::Task), false, this);
    SaveProgramDialog = new TFileDialog(QStringLiteral("SaveProgramDialog"), dialogFilter(FileKind::Algorithm), true, this);
    OpenProgramDialog = new TFileDialog(QStringLiteral("OpenProgramDialog"), dialogFilter(FileKind::Algorithm), false, this);
    coach_ = new Coach(this);
    connect(coach_, &Coach::changed, this, [this] { StatusBar1->showMessage(coach_->statusText()); });
    connect(coach_, &Coach::goalReached, this, &TForm1::announceGoal);
    buildActions();
    buildLayout();
    buildMenu();
    placeWindow();
    updateActions();
}

TForm1::~TForm1() = default;

// ---- Actions, menu and layout ------------------------------------------------

void TForm1::buildActions()
{
    static const std::array<std::pair<const char*, void (TForm1::*)()>, 12> operations = {{
        {"FillAAction", &TForm1::FillAActionExecute},
        {"FillBAction", &TForm1::FillBActionExecute},
        {"FillCAction", &TForm1::FillCActionExecute},
        {"EmptyAAction", &TForm1::EmptyAActionExecute},
        {"EmptyBAction", &TForm1::EmptyBActionExecute},
        {"EmptyCAction", &TForm1::EmptyCActionExecute},
        {"AtoBAction", &TForm1::AtoBActionExecute},
        {"AtoCAction", &TForm1::AtoCActionExecute},
        {"BtoAAction", &TForm1::BtoAActionExecute},
        {"BtoCAction", &TForm1::BtoCActionExecute},
        {"CtoAAction", &TForm1::CtoAActionExecute},
        {"CtoBAction", &TForm1::CtoBActionExecute},
    }};
    for (std::size_t i = 0; i < operations.size(); ++i) {
        makeAction({operations[i].first, fromBytes(litrion::commandText(litrion::AllOperations[i])), {},
                    operations[i].second});
    }
    makeAction({"LoadTaskAction", QStringLiteral("Загрузить задание"), QKeySequence(Qt::CTRL | Qt::Key_O),
                &TForm1::LoadTaskActionExecute});
    makeAction({"SaveProgramAction", QStringLiteral("Сохранить алгоритм"), {}, &TForm1::SaveProgramActionExecute});
    makeAction({"ResetAction", QStringLiteral("Начать заново"), {}, &TForm1::ResetActionExecute});
    makeAction({"LoadProgramAction", QStringLiteral("Загрузить алгоритм"),
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), &TForm1::LoadProgramActionExecute});
    makeAction({"AboutAction", QStringLiteral("О программе"), {}, &TForm1::AboutActionExecute});

    UndoAction = makeAction({"UndoAction", QStringLiteral("Отменить ход"), QKeySequence(Qt::CTRL | Qt::Key_Z),
                             &TForm1::UndoActionExecute});
    RedoAction = makeAction({"RedoAction", QStringLiteral("Вернуть ход"),
                             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &TForm1::RedoActionExecute});
    makeAction({"GoalAction", QStringLiteral("Цель…"), QKeySequence(Qt::CTRL | Qt::Key_G), &TForm1::GoalActionExecute});
    makeAction({"HintAction", QStringLiteral("Подсказка"), QKeySequence(Qt::CTRL | Qt::Key_H),
                &TForm1::HintActionExecute});
    makeAction({"SolutionAction", QStringLiteral("Показать решение"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H),
                &TForm1::SolutionActionExecute});
    makeAction({"RunProgramAction", QStringLiteral("Выполнить алгоритм"), QKeySequence(Qt::Key_F9),
                &TForm1::RunProgramActionExecute});
    makeAction({"StepAction", QStringLiteral("Шаг"), QKeySequence(Qt::Key_F8), &TForm1::StepActionExecute});
}

QAction* TForm1::makeAction(const ActionDef& def)
{
    auto* action = new QAction(def.caption, this);
    action->setObjectName(QString::fromLatin1(def.name));
    action->setShortcut(def.shortcut);
    // Added to the window so its shortcut works even when no menu or button shows it.
    addAction(action);
    connect(action, &QAction::triggered, this, [this, handler = def.handler] { guarded([&] { (this->*handler)(); }); });
    return action;
}

void TForm1::buildMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    const auto item = [this](const char* name) { return findChild<QAction*>(QString::fromLatin1(name)); };
    QMenu* file = bar->addMenu(QStringLiteral("&Файл"));
    file->addAction(item("LoadTaskAction"));
    file->addAction(item("SaveProgramAction"));
    file->addSeparator();
    QMenu* examples = file->addMenu(QStringLiteral("Примеры задач"));
    examples->setObjectName(QStringLiteral("ExamplesMenu"));
    // The collection is read only when the menu opens: nothing is read at start-up.
    connect(examples, &QMenu::aboutToShow, this, [this, examples] { fillExamplesMenu(examples); });

    QMenu* solution = bar->addMenu(QStringLiteral("&Решение"));
    solution->addAction(item("ResetAction"));
    solution->addSeparator();
    for (const char* name : {"UndoAction", "RedoAction"})
        solution->addAction(item(name));
    solution->addSeparator();
    for (const char* name : {"GoalAction", "HintAction", "SolutionAction"})
        solution->addAction(item(name));
    solution->addSeparator();
    for (const char* name : {"RunProgramAction", "StepAction"})
        solution->addAction(item(name));

    QMenu* help = bar->addMenu(QStringLiteral("&Справка"));
    help->addAction(item("AboutAction"));
}

namespace {

// Where the task collection may be: beside the program (installed, or in the build
// tree), or in the desktop's data folders.
QStringList taskFolders()
{
    QStringList folders;
    folders << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/litrion/tasks"));
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << QDir(data).filePath(QStringLiteral("litrion/tasks"));
    return folders;
}

} // namespace

void TForm1::fillExamplesMenu(QMenu* menu)
{
    if (!menu->isEmpty())
        return;  // read once, on first opening
    for (const QString& folder : taskFolders()) {
        QDir dir(folder);
        const QStringList names = dir.entryList({QStringLiteral("*.") + extensionOf(FileKind::Task)}, QDir::Files, QDir::Name);
        if (names.isEmpty())
            continue;
        for (const QString& name : names) {
            const QString path = dir.absoluteFilePath(name);
            QString title;
            try {
                title = fromBytes(litrion::readableText(litrion::readTask(readWholeFile(path)).Text));
            } catch (const FileError&) {
                continue;
            }
            QAction* example = menu->addAction(title.isEmpty() ? name : title);
            example->setData(path);
            connect(example, &QAction::triggered, this, [this, path] { guarded([&] {
                OpenTaskDialog->setFileName(path);
                loadTaskFrom(path);
            }); });
        }
        return;
    }
    menu->addAction(QStringLiteral("(примеры не найдены)"))->setEnabled(false);
}

void TForm1::buildLayout()
{
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setFixedHeight(ToolBarHeight);
    ToolBar1->toggleViewAction()->setVisible(false);
    addToolBar(Qt::TopToolBarArea, ToolBar1);
    setContextMenuPolicy(Qt::NoContextMenu);

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    TopPanel = new ElidedLabel(central);
    TopPanel->setObjectName(QStringLiteral("TopPanel"));
    TopPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    TopPanel->setAlignment(Qt::AlignCenter);
    TopPanel->setFixedHeight(TopPanelHeight);
    column->addWidget(TopPanel);

    auto* bottom = new QFrame(central);
    bottom->setObjectName(QStringLiteral("BottomPanel"));
    bottom->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* row = new QHBoxLayout(bottom);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    Splitter1 = new QSplitter(Qt::Horizontal, bottom);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(SplitterWidth);
    Splitter1->setChildrenCollapsible(false);
    Splitter1->addWidget(buildLeftPanel());
    RightPanel = new VesselPanel(Splitter1);
    RightPanel->setObjectName(QStringLiteral("RightPanel"));
    RightPanel->setAccessibleName(QStringLiteral("Сосуды"));
    RightPanel->setMinimumSize(RightPanelMinimumSize);
    RightPanel->setPaintHandler([this](litrion::DrawSurface& surface) { RightPanelPaint(surface); });
    Splitter1->addWidget(RightPanel);
    MoveKeyFilter::install(actions().mid(0, 12), findChild<QWidget*>(QStringLiteral("ButtonsPanel")), RightPanel);
    Splitter1->setStretchFactor(1, 1);
    row->addWidget(Splitter1);
    column->addWidget(bottom, 1);
    setCentralWidget(central);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(StatusBarHeight);
    setStatusBar(StatusBar1);
}

QWidget* TForm1::buildLeftPanel()
{
    auto* left = new QFrame;
    left->setObjectName(QStringLiteral("LeftPanel"));
    left->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* row = new QHBoxLayout(left);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    model_ = new CommandsModel(commands_, this);
    CommandsBox = new QListView(left);
    CommandsBox->setObjectName(QStringLiteral("CommandsBox"));
    CommandsBox->setModel(model_);
    CommandsBox->setUniformItemSizes(true);
    CommandsBox->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CommandsBox->setSelectionMode(QAbstractItemView::SingleSelection);
    CommandsBox->setMinimumWidth(CommandsBoxMinimumWidth);
    CommandsBox->setAccessibleName(QStringLiteral("Алгоритм"));
    connect(model_, &CommandsModel::selectedRowChanged, this, &TForm1::selectRow);
    connect(CommandsBox->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { commands_.setSelected(current.isValid() ? current.row() : -1); });
    row->addWidget(CommandsBox, 1);
    row->addWidget(buildButtonsPanel());
    left->resize(LeftPanelWidth, left->height());
    return left;
}

QWidget* TForm1::buildButtonsPanel()
{
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("ButtonsPanel"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setFixedWidth(ButtonsPanelWidth);
    panel->setMinimumHeight(ButtonsPanelMinimumHeight);
    for (std::size_t i = 0; i < ButtonTops.size(); ++i) {
        QAction* action = actions().at(static_cast<qsizetype>(i));
        auto* button = new QPushButton(action->text(), panel);
        button->setObjectName(QStringLiteral("BitBtn%1").arg(i + 1));
        button->setGeometry(QRect(QPoint(ButtonLeft, ButtonTops[i]), ButtonSize));
        button->setAccessibleName(action->text());
        button->setToolTip(fromBytes(litrion::moveKeysText(litrion::AllOperations[i])));
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::changed, button, [button, action] {
            button->setText(action->text());
            button->setEnabled(action->isEnabled());
        });
    }
    return panel;
}

// The stored place and size, unless the screen is too small for them: a 1024 x 768
// screen would cut off vessel C.
void TForm1::placeWindow()
{
    const QRect wanted(FormPosition, QSize(FormClientSize.width(), FormClientSize.height() + menuBar()->sizeHint().height()));
    QScreen* screen = QGuiApplication::screenAt(FormPosition);
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    const QRect placed = screen == nullptr ? wanted : fitOnScreen(wanted, screen->availableGeometry(), minimumSizeHint());
    move(placed.topLeft());
    resize(placed.size());
    Splitter1->setSizes({LeftPanelWidth, placed.width() - 2 - LeftPanelWidth - SplitterWidth});
}

// ---- Vessels and moves ------------------------------------------------------------

int TForm1::BucketsNum() const
{
    return litrion::BucketsNum(Buckets);
}

void TForm1::ClearBuckets()
{
    litrion::ClearBuckets(Buckets);
}

void TForm1::AddCommand(const std::string& text)
{
    commands_.append(text);
}

void TForm1::addCommand(std::string_view text)
{
    AddCommand(std::string(text));
}

void TForm1::showMessage(std::string_view text)
{
    showText(fromBytes(text));
}

void TForm1::showText(const QString& text)
{
    dialogs_->showMessage(this, text);
}

void TForm1::redraw()
{
    refreshPicture();
}

void TForm1::refreshPicture()
{
    RightPanel->setAccessibleDescription(fromBytes(litrion::amountsText(Buckets)));
    RightPanel->repaint();
}

void TForm1::operate(Operation op)
{
    const litrion::TBuckets before = Buckets;
    if (!litrion::performOperation(Buckets, op, *this))
        return;
    replay_.stop();
    history_.recorded(op, before);
    movesChanged();  // the move has redrawn the picture itself
}

void TForm1::stateChanged()
{
    refreshPicture();
    movesChanged();
}

void TForm1::movesChanged()
{
    updateActions();
    coach_->update(Buckets, history_.startState(Buckets), history_.movesMade());
}

void TForm1::updateActions()
{
    UndoAction->setEnabled(history_.canUndo());
    RedoAction->setEnabled(history_.canRedo());
}

// After a reset or a load: undo starts afresh, and a goal the new vessels cannot hold is dropped.
void TForm1::freshStart()
{
    history_.clear();
    replay_.stop();
    if (coach_->goal() && !litrion::goalFits(coach_->goal()->solverGoal(), litrion::capacitiesOf(Buckets)))
        coach_->setGoal(std::nullopt);
    stateChanged();
}

void TForm1::FillAActionExecute() { operate(Operation::FillA); }
void TForm1::FillBActionExecute() { operate(Operation::FillB); }
void TForm1::FillCActionExecute() { operate(Operation::FillC); }
void TForm1::EmptyAActionExecute() { operate(Operation::EmptyA); }
void TForm1::EmptyBActionExecute() { operate(Operation::EmptyB); }
void TForm1::EmptyCActionExecute() { operate(Operation::EmptyC); }
void TForm1::AtoBActionExecute() { operate(Operation::AtoB); }
void TForm1::AtoCActionExecute() { operate(Operation::AtoC); }
void TForm1::BtoAActionExecute() { operate(Operation::BtoA); }
void TForm1::BtoCActionExecute() { operate(Operation::BtoC); }
void TForm1::CtoAActionExecute() { operate(Operation::CtoA); }
void TForm1::CtoBActionExecute() { operate(Operation::CtoB); }

void TForm1::ResetActionExecute()
{
    commands_.clear();
    ClearBuckets();
    puzzleStart_ = Buckets;
    freshStart();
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

// ---- Files ------------------------------------------------------------------------

void TForm1::LoadTaskActionExecute()
{
    // The file is read and checked whole before anything changes.
    if (OpenTaskDialog->Execute(*dialogs_, this))
        loadTaskFrom(OpenTaskDialog->FileName());
}

void TForm1::loadTaskFrom(const QString& path)
{
    const std::optional<std::string> bytes = readForWindow(path, this);
    if (!bytes)
        return;
    const litrion::TaskFile task = litrion::readTask(*bytes);
    if (!task.ok()) {
        showText(fromBytes(litrion::FileErrorText) + path + QLatin1Char('\n') + fromBytes(litrion::taskFileReason(task)));
        return;
    }
    TopPanel->setText(fromBytes(litrion::readableText(task.Text)));
    litrion::applyTask(task, Buckets);
    puzzleStart_ = Buckets;
    setWindowTitle(literalTitle(QStringLiteral("Литрион - ") + path));
    freshStart();
}

QString TForm1::proposedAlgorithmName() const
{
    const QString path = OpenTaskDialog->FileName();
    return path.isEmpty() ? QString() : QFileInfo(path).completeBaseName();
}

void TForm1::SaveProgramActionExecute()
{
    SaveProgramDialog->setFileName(proposedAlgorithmName());
    if (!SaveProgramDialog->Execute(*dialogs_, this))
        return;
    writeFileAtomically(SaveProgramDialog->FileName(), litrion::writeAlgorithm(commands_.lines()));
}

void TForm1::LoadProgramActionExecute()
{
    if (OpenProgramDialog->Execute(*dialogs_, this))
        loadProgramFrom(OpenProgramDialog->FileName());
}

void TForm1::loadProgramFrom(const QString& path)
{
    const std::optional<std::string> bytes = readForWindow(path, this);
    if (!bytes)
        return;
    commands_.replace(litrion::readAlgorithm(*bytes));
    history_.clear();
    replay_.stop();
    movesChanged();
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
            loadProgramFrom(OpenProgramDialog->FileName());
        } else {
            showText(QStringLiteral("Не могу открыть «%1»: это не задание (.%2) и не алгоритм (.%3).")
                         .arg(path, extensionOf(FileKind::Task), extensionOf(FileKind::Algorithm)));
        }
    });
}

void TForm1::AboutActionExecute()
{
    if (aboutHandler_)
        aboutHandler_();
}

// ---- Window events ----------------------------------------------------------------

void TForm1::FormShow()
{
    Buckets = litrion::DefaultPuzzle();
    puzzleStart_ = Buckets;
    RightPanel->setAccessibleDescription(fromBytes(litrion::amountsText(Buckets)));
}

// ---- Coaching ---------------------------------------------------------------------

void TForm1::UndoActionExecute()
{
    if (!history_.canUndo())
        return;
    const litrion::MoveHistory::Step step = history_.undo();
    commands_.removeLast();
    Buckets = step.before;
    replay_.stop();
    stateChanged();
}

void TForm1::RedoActionExecute()
{
    if (!history_.canRedo())
        return;
    const Operation op = history_.redoNext();
    const litrion::TBuckets before = Buckets;
    if (!litrion::performOperation(Buckets, op, *this))
        return;
    history_.redone(op, before);
    replay_.stop();
    movesChanged();
}

void TForm1::GoalActionExecute()
{
    int largest = 0;
    for (const litrion::TBucket& bucket : Buckets)
        largest = std::max(largest, bucket.MaxWater);
    const litrion::SolverGoal proposed = litrion::proposedGoal(TopPanel->text().toStdString(), litrion::capacitiesOf(Buckets));
    const GoalChoice proposal = coach_->goal().value_or(GoalChoice{proposed.amount, GoalChoice::AnyVessel});
    const std::optional<GoalChoice> chosen = dialogs_->askGoal(this, proposal, largest);
    if (!chosen)
        return;
    coach_->setGoal(chosen);
    coach_->update(Buckets, history_.startState(Buckets), history_.movesMade());
}

bool TForm1::ensureGoal()
{
    if (!coach_->goal())
        GoalActionExecute();
    if (!coach_->goal())
        return false;
    if (!coach_->ready()) {
        showText(coach_->searchingText() + QStringLiteral(" Попробуйте через мгновение."));
        return false;
    }
    const litrion::SolveResult& result = coach_->fromCurrent();
    if (!result.solved()) {
        showText(Coach::failureText(*result.failure));
        return false;
    }
    if (result.ops.empty()) {
        showText(QStringLiteral("Цель уже достигнута."));
        return false;
    }
    return true;
}

void TForm1::HintActionExecute()
{
    if (!ensureGoal())
        return;
    showText(QStringLiteral("Следующий ход: ") + fromBytes(litrion::commandText(coach_->fromCurrent().ops.front())));
}

void TForm1::SolutionActionExecute()
{
    if (!ensureGoal())
        return;
    // Nothing changes the amounts while the dialog is open, so the coach's moves stay
    // valid until they are applied; a solution may be millions of moves long.
    const std::vector<Operation>& ops = coach_->fromCurrent().ops;
    SolutionModel steps(Buckets, ops);
    QString heading = QStringLiteral("Цель: %1. Кратчайшее решение — %2.")
                          .arg(coach_->goal()->describe(), movesText(static_cast<int>(ops.size())));
    const bool applicable = ops.size() <= MaxAppliedMoves;
    if (!applicable)
        heading += QStringLiteral(" Применить его нельзя: в алгоритм помещается не больше %1.")
                       .arg(movesText(static_cast<int>(MaxAppliedMoves)));
    if (dialogs_->showSolution(this, heading, steps, applicable) && applicable)
        applySolution(ops);
}

// A whole solution is one change: one insertion into the list, one repaint, one search.
// Room for it is made first, so running out of memory leaves everything as it was.
void TForm1::applySolution(const std::vector<Operation>& ops)
{
    std::vector<std::string> lines;
    lines.reserve(ops.size());
    for (Operation op : ops)
        lines.emplace_back(litrion::commandText(op));
    history_.reserve(ops.size());
    commands_.appendAll(std::move(lines));
    for (Operation op : ops) {
        history_.recorded(op, Buckets);
        litrion::applyOperation(Buckets, op);
    }
    replay_.stop();
    stateChanged();
}

void TForm1::announceGoal(int moves, int shortest)
{
    showText(QStringLiteral("Цель достигнута за %1. Кратчайшее решение — %2.").arg(movesText(moves), movesText(shortest)));
}

void TForm1::startReplay()
{
    Buckets = puzzleStart_;
    history_.clear();
    replay_.begin();
    stateChanged();
}

// One line of the replay; false when the replay has ended. A quiet step leaves the
// picture and the selection for the caller to bring up to date.
bool TForm1::replayStep(bool quiet)
{
    const litrion::Replay::StepResult result = replay_.step(commands_.lines(), Buckets);
    if (!quiet || result.outcome != litrion::Replay::Outcome::Applied || replay_.nextLine() >= commands_.count()) {
        if (result.line >= 0)
            commands_.setSelected(result.line);
        stateChanged();
    }
    const auto stopText = [&](litrion::Session::ReplayOutcome outcome) {
        const auto row = static_cast<std::size_t>(result.line);
        return fromBytes(litrion::replayStopText(outcome, row + 1, commands_.line(result.line)))
            + QStringLiteral(". Выполнение остановлено.");
    };
    switch (result.outcome) {
    case litrion::Replay::Outcome::Applied:
        if (replay_.nextLine() < commands_.count())
            return true;
        replay_.stop();
        showText(QStringLiteral("Алгоритм выполнен до конца."));
        return false;
    case litrion::Replay::Outcome::Finished:
        showText(QStringLiteral("Алгоритм выполнен до конца."));
        return false;
    case litrion::Replay::Outcome::NotACommand:
        showText(stopText(litrion::Session::ReplayOutcome::NotACommand));
        return false;
    case litrion::Replay::Outcome::Refused:
        showText(stopText(litrion::Session::ReplayOutcome::Refused));
        return false;
    }
    return false;
}

void TForm1::RunProgramActionExecute()
{
    startReplay();
    while (replayStep(true)) {
    }
}

void TForm1::StepActionExecute()
{
    if (!replay_.active())
        startReplay();
    replayStep(false);
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TForm1::RightPanelPaint(litrion::DrawSurface& surface)
{
    litrion::paintVessels(surface, Buckets, RightPanel->width(), RightPanel->height());
}

void TForm1::guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::bad_alloc&) {
        showText(QStringLiteral("Не хватило памяти: команда не выполнена."));
    } catch (const std::exception& error) {
        showText(QString::fromUtf8(error.what()));
    } catch (...) {
        showText(QStringLiteral("Неизвестная ошибка"));
    }
}
