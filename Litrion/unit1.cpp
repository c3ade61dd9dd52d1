#include "unit1.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "AlgorithmFile.h"
#include "CommandsModel.h"
#include "FileDialog.h"
#include "FileIO.h"
#include "Moves.h"
#include "TaskFile.h"
#include "VesselPanel.h"
#include "VesselPicture.h"
#include "WidgetDialogs.h"

using litrion::Operation;

namespace {

QString fromBytes(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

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

const QString TaskFilter = QStringLiteral("Задания|*.ltsk");
const QString AlgorithmFilter = QStringLiteral("Алгоритм|*.lprg");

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
    OpenTaskDialog = new TFileDialog(QStringLiteral("OpenTaskDialog"), TaskFilter, false, this);
    SaveProgramDialog = new TFileDialog(QStringLiteral("SaveProgramDialog"), AlgorithmFilter, true, this);
    OpenProgramDialog = new TFileDialog(QStringLiteral("OpenProgramDialog"), AlgorithmFilter, false, this);
    buildActions();
    buildLayout();
    buildMenu();
    placeWindow();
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
        const std::string_view text = litrion::commandText(litrion::AllOperations[i]);
        makeAction({operations[i].first, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                    {}, operations[i].second});
    }
    makeAction({"LoadTaskAction", QStringLiteral("Загрузить задание"), QKeySequence(Qt::CTRL | Qt::Key_O),
                &TForm1::LoadTaskActionExecute});
    makeAction({"SaveProgramAction", QStringLiteral("Сохранить алгоритм"), {}, &TForm1::SaveProgramActionExecute});
    makeAction({"ResetAction", QStringLiteral("Начать заново"), {}, &TForm1::ResetActionExecute});
    makeAction({"LoadProgramAction", QStringLiteral("Загрузить алгоритм"),
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), &TForm1::LoadProgramActionExecute});
    makeAction({"AboutAction", QStringLiteral("О программе"), {}, &TForm1::AboutActionExecute});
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
    QMenu* file = bar->addMenu(QStringLiteral("Файл"));
    file->addAction(item("LoadTaskAction"));
    file->addAction(item("SaveProgramAction"));
    QMenu* solution = bar->addMenu(QStringLiteral("Решение"));
    solution->addAction(item("ResetAction"));
    QMenu* help = bar->addMenu(QStringLiteral("Справка"));
    help->addAction(item("AboutAction"));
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

    TopPanel = new QLabel(central);
    TopPanel->setObjectName(QStringLiteral("TopPanel"));
    TopPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    TopPanel->setAlignment(Qt::AlignCenter);
    TopPanel->setTextFormat(Qt::PlainText);
    TopPanel->setFixedHeight(TopPanelHeight);
    TopPanel->setMinimumWidth(1);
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
    RightPanel->setPaintHandler([this](litrion::DrawSurface& surface) { RightPanelPaint(surface); });
    Splitter1->addWidget(RightPanel);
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
    CommandsBox->setMinimumWidth(1);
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
    for (std::size_t i = 0; i < ButtonTops.size(); ++i) {
        QAction* action = actions().at(static_cast<qsizetype>(i));
        auto* button = new QPushButton(action->text(), panel);
        button->setObjectName(QStringLiteral("BitBtn%1").arg(i + 1));
        button->setGeometry(QRect(QPoint(ButtonLeft, ButtonTops[i]), ButtonSize));
        button->setAccessibleName(action->text());
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::changed, button, [button, action] {
            button->setText(action->text());
            button->setEnabled(action->isEnabled());
        });
    }
    return panel;
}

void TForm1::placeWindow()
{
    move(FormPosition);
    resize(FormClientSize.width(), FormClientSize.height() + menuBar()->sizeHint().height());
    Splitter1->setSizes({LeftPanelWidth, FormClientSize.width() - 2 - LeftPanelWidth - SplitterWidth});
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
    showText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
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
    RightPanel->repaint();
}

void TForm1::operate(Operation op)
{
    litrion::performOperation(Buckets, op, *this);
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
    refreshPicture();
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
    if (!OpenTaskDialog->Execute(*dialogs_, this))
        return;
    const QString path = OpenTaskDialog->FileName();
    const litrion::TaskFile task = litrion::readTask(readWholeFile(path));
    if (!task.ok()) {
        showText(QStringLiteral("Ошибка в файле ") + path);
        return;
    }
    TopPanel->setText(fromBytes(task.Text));
    litrion::applyTask(task, Buckets);
    setWindowTitle(QStringLiteral("Литрион - ") + path);
    refreshPicture();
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
    if (!OpenProgramDialog->Execute(*dialogs_, this))
        return;
    commands_.replace(litrion::readAlgorithm(readWholeFile(OpenProgramDialog->FileName())));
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
    } catch (const std::exception& error) {
        showText(QString::fromUtf8(error.what()));
    } catch (...) {
        showText(QStringLiteral("Неизвестная ошибка"));
    }
}
