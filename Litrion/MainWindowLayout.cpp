// The main window's controls and their arrangement, as the stored layout gives them.
#include "unit1.h"

#include <QAction>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>
#include <cmath>

#include "Bytes.h"
#include "CommandsModel.h"
#include "CommandsView.h"
#include "EdgeToolBar.h"
#include "ElidedLabel.h"
#include "MoveKeyFilter.h"
#include "MoveKeys.h"
#include "ScreenFit.h"
#include "StatusLine.h"
#include "VesselPanel.h"

namespace {

// Layout at 96 DPI, in the window's own units.
constexpr QPoint FormPosition{386, 171};
// Client size excludes the menu bar, whose height placeWindow adds.
constexpr QSize FormClientSize{807, 540};
constexpr int ToolBarHeight = 26;
constexpr int TopPanelHeight = 25;
constexpr int StatusBarHeight = 23;
constexpr int LeftPanelWidth = 326;
constexpr int ButtonsPanelWidth = 166;
constexpr int SplitterWidth = 5;
constexpr int ButtonLeft = 13;
constexpr QSize ButtonSize{141, 30};
// Button tops in MoveTable order. The steps are 32 within a group, with wider gaps (70→109,
// 173→211) between the fills, the empties and the six pours.
constexpr std::array<int, 12> ButtonTops = {6, 38, 70, 109, 141, 173, 211, 243, 275, 307, 339, 371};
// The smallest window still shows every button, a few letters of each command line
// and a picture in which three vessels keep some width.
constexpr int ButtonsPanelMinimumHeight = ButtonTops.back() + ButtonSize.height() + ButtonTops.front();
constexpr int CommandsBoxMinimumWidth = 80;
// Together with the commands box's minimum width and the buttons panel's minimum height, this sets
// the smallest window that minimumSizeHint reports to placeWindow.
constexpr QSize RightPanelMinimumSize{150, 120};

// The screen's free area. At a fractional scale (1.5 times) a window's place and size are
// each rounded to the screen's pixels, which can take a window that fits exactly one pixel
// past the edge; one pixel less of room keeps it on the screen.
QRect roomOn(const QScreen& screen)
{
    // An integer ratio keeps the whole free area. At 1.5 the right and bottom edges move in by one
    // pixel.
    const QRect room = screen.availableGeometry();
    const qreal scale = screen.devicePixelRatio();
    return scale == std::floor(scale) ? room : room.adjusted(0, 0, -1, -1);
}

} // namespace

// Needs moveActions_ already built, because the key filter and the buttons read them. The status
// line is made last, on the status bar it lives in.
void TForm1::buildLayout()
{
    ToolBar1 = new EdgeToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setFixedHeight(ToolBarHeight);
    // Hiding the toggle action and switching off the context menu keep the fixed toolbar from
    // being hidden by the user.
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
    // Panels cannot be dragged down to nothing; the minimum sizes set below hold instead.
    Splitter1->setChildrenCollapsible(false);
    Splitter1->addWidget(buildLeftPanel());
    RightPanel = new VesselPanel(Splitter1);
    RightPanel->setObjectName(QStringLiteral("RightPanel"));
    RightPanel->setAccessibleName(QStringLiteral("Сосуды"));
    RightPanel->setMinimumSize(RightPanelMinimumSize);
    RightPanel->setPaintHandler([this](litrion::DrawSurface& surface) { RightPanelPaint(surface); });
    Splitter1->addWidget(RightPanel);
    // The filter gets the move actions in button order, which takeKey indexes by operation.
    moveKeys_ = new MoveKeyFilter(QList<QAction*>(moveActions_.begin(), moveActions_.end()), this);
    // The picture takes the keys from the start, and again when clicked.
    RightPanel->setFocusPolicy(Qt::StrongFocus);
    RightPanel->setFocus();
    // Only the vessel panel stretches, so resizing the window widens the picture and keeps the
    // left panel's width.
    Splitter1->setStretchFactor(1, 1);
    row->addWidget(Splitter1);
    column->addWidget(bottom, 1);
    setCentralWidget(central);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(StatusBarHeight);
    setStatusBar(StatusBar1);
    statusLine_ = new StatusLine(StatusBar1);
}

QWidget* TForm1::buildLeftPanel()
{
    auto* left = new QFrame;
    left->setObjectName(QStringLiteral("LeftPanel"));
    left->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* row = new QHBoxLayout(left);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    model_ = new CommandsModel(session_.commands(), this);
    // The session reports line changes to the model, which keeps the view in step with the
    // algorithm.
    session_.setLinesObserver(model_);
    CommandsBox = new CommandsView(left);
    CommandsBox->setObjectName(QStringLiteral("CommandsBox"));
    CommandsBox->setModel(model_);
    CommandsBox->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CommandsBox->setSelectionMode(QAbstractItemView::SingleSelection);
    CommandsBox->setMinimumWidth(CommandsBoxMinimumWidth);
    CommandsBox->setAccessibleName(QStringLiteral("Алгоритм"));
    // Selection flows both ways. The model's selectedRowChanged reaches selectRow, and the view's
    // current index goes back to the session, as -1 when no row is current.
    connect(model_, &CommandsModel::selectedRowChanged, this, &TForm1::selectRow);
    connect(CommandsBox->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { session_.select(current.isValid() ? current.row() : -1); });
    row->addWidget(CommandsBox, 1);
    row->addWidget(buildButtonsPanel());
    // Only a first width; placeWindow sets the splitter's shares afterwards.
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
    // Buttons are placed at fixed coordinates without a layout. Index i picks both moveActions_[i]
    // and MoveTable[i], so both must be in the same order.
    for (std::size_t i = 0; i < ButtonTops.size(); ++i) {
        QAction* action = moveActions_[i];
        auto* button = new QPushButton(action->text(), panel);
        button->setObjectName(QStringLiteral("BitBtn%1").arg(i + 1));
        button->setGeometry(QRect(QPoint(ButtonLeft, ButtonTops[i]), ButtonSize));
        button->setAccessibleName(action->text());
        button->setToolTip(fromBytes(litrion::moveKeysText(litrion::MoveTable[i].op)));
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        // Changes to the action are mirrored on the button, so disabling or renaming the move
        // shows on the button too.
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
    // The wanted frame is the stored client size with the menu bar's height added, at the stored
    // position.
    const QRect wanted(FormPosition, QSize(FormClientSize.width(), FormClientSize.height() + menuBar()->sizeHint().height()));
    // Uses the screen under the stored position, falling back to the primary screen. With no
    // screen at all, the wanted frame is used unchanged.
    QScreen* screen = QGuiApplication::screenAt(FormPosition);
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    const QRect placed = screen == nullptr ? wanted : fitOnScreen(wanted, roomOn(*screen), minimumSizeHint());
    move(placed.topLeft());
    resize(placed.size());
    // The vessels get what is left after the left panel and the handle: at width 807 that is 807 −
    // 2 − 326 − 5 = 474.
    Splitter1->setSizes({LeftPanelWidth, placed.width() - 2 - LeftPanelWidth - SplitterWidth});
}
