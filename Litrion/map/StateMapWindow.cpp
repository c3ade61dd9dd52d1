/*
 * Shows the session's state map in a top-level window of its own and keeps it in step with the
 * session while the window is visible. follow() is the hub: it compares the session's MapInput
 * with wanted_, rebuilds through rebuild() when they differ, hands the pupil's path and the guide
 * to the canvas, and refreshes the accessible description. rebuild() computes small maps on the
 * spot and larger ones through the LatestRequest; results land in finish() and failures in fail().
 * Hovering and clicking on the canvas come back as showHovered() and choose(), and choose() sets
 * an exact-state goal on the session before following again.
 */
#include "StateMapWindow.h"

#include <QAction>
#include <QBuffer>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "Bytes.h"
#include "FaceIndex.h"
#include "FileDialog.h"
#include "FileIO.h"
#include "CountWords.h"
#include "ScreenFit.h"
#include "Session.h"
#include "StateMapCanvas.h"
#include "UserDialogs.h"
#include "UserTexts.h"

using litrion::Amounts;
using litrion::DistanceField;

namespace {

const QString Title = QStringLiteral("Карта состояний");
// Shared by the close action and takeShortcutsOf: main-window actions bound to one of these keys
// are not taken over, so the keys stay with the close action. Ctrl+M is also the key addStateMap
// gives the opening action, so the key that opens the map from the main window closes it from the
// map.
const QList<QKeySequence> CloseKeys = {Qt::Key_Escape, Qt::CTRL | Qt::Key_W, Qt::CTRL | Qt::Key_M};
// Beside the trainer, a map narrower than this would show too little of itself; it
// opens over the picture instead.
constexpr int MinimumPlacedWidth = 360;

// These wrappers turn the byte strings returned by litrion's text helpers into QStrings through
// fromBytes.
QString movesCount(std::uint32_t moves)
{
    return fromBytes(litrion::movesText(static_cast<int>(moves)));
}

QString amountsLine(const Amounts& water, const Amounts& capacities)
{
    return fromBytes(litrion::fillText(water, capacities));
}

litrion::MapInput inputOf(const litrion::Session& session)
{
    // The map depends on just these four parts of the session: the capacities, the water at the
    // puzzle's start rather than the current state, the goal and the rules. follow compares this
    // tuple with wanted_, so the pupil's moves alone never cause a new computation.
    return {session.capacities(), litrion::waterOf(session.puzzleStart()), session.goal(), session.rules()};
}

// Nothing when cancelled.
std::shared_ptr<const litrion::StateMap> computeMap(const litrion::MapInput& input, const std::atomic<bool>* cancel)
{
    auto map = std::make_shared<litrion::StateMap>(input);
    // compute returns false when the cancel flag is raised mid-way; the half-built map is dropped
    // and the caller gets null, which finish ignores.
    if (!map->compute(cancel))
        return nullptr;
    return map;
}

} // namespace

StateMapWindow::StateMapWindow(litrion::Session& session, UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , session_(session)
    , dialogs_(dialogs)
    , canvas_(new StateMapCanvas(this))
    , status_(new QLabel(this))
    , request_(QStringLiteral("Не хватает памяти, чтобы построить карту."))
{
    setObjectName(QStringLiteral("StateMapWindow"));
    setWindowTitle(Title);
    canvas_->setObjectName(QStringLiteral("StateMapCanvas"));
    canvas_->setAccessibleName(Title);
    status_->setObjectName(QStringLiteral("StateMapStatus"));
    // It quotes the reasons of failures, which may name files.
    status_->setTextFormat(Qt::PlainText);
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* fit = new QPushButton(QStringLiteral("Вся карта"), this);
    fit->setObjectName(QStringLiteral("FitMapButton"));
    auto* save = new QPushButton(QStringLiteral("Сохранить карту…"), this);
    save->setObjectName(QStringLiteral("SaveMapButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(fit);
    buttons->addWidget(save);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(canvas_, 1);
    layout->addWidget(status_);
    layout->addLayout(buttons);
    // Default size; on the first open placeBeside may replace it with a placed geometry.
    resize(760, 560);

    auto* close = new QAction(this);
    close->setObjectName(QStringLiteral("CloseMapAction"));
    close->setShortcuts(CloseKeys);
    // Added to this window so its shortcuts fire while the map window is active.
    addAction(close);
    connect(close, &QAction::triggered, this, &QWidget::close);

    connect(fit, &QPushButton::clicked, canvas_, &StateMapCanvas::fitView);
    connect(save, &QPushButton::clicked, this, &StateMapWindow::askWhereToSave);
    connect(canvas_, &StateMapCanvas::hovered, this, &StateMapWindow::showHovered);
    connect(canvas_, &StateMapCanvas::chosen, this, &StateMapWindow::choose);
    connect(&request_, &LatestRequest::failed, this, &StateMapWindow::fail);
    status_->setText(idleStatus());
}

StateMapWindow::~StateMapWindow() = default;

void StateMapWindow::open()
{
    // placed_ limits placement to the first open through a QMainWindow parent; later opens leave
    // the window where the user put it.
    if (!placed_)
        if (const auto* main = qobject_cast<const QMainWindow*>(parentWidget()))
            placeBeside(*main);
    // show() raises a showEvent, whose handler calls follow, so the map catches up with the
    // session each time it is shown.
    show();
    raise();
    activateWindow();
}

// The trainer stays usable while the map is open: its menu bar, buttons and command
// list are never covered.
void StateMapWindow::placeBeside(const QMainWindow& main)
{
    // Set before the lookups, so a missing screen or picture panel is not looked for again on
    // later opens.
    placed_ = true;
    const QScreen* screen = main.screen();
    const auto* picture = main.findChild<QWidget*>(QStringLiteral("RightPanel"));
    if (screen == nullptr || picture == nullptr)
        return;
    // Size of the window frame on each side, the gap between frame geometry and client geometry;
    // for instance a 30-pixel title bar and 1-pixel borders give margins of 1, 30, 1 and 1.
    // placeBeside works with frame rectangles, setGeometry with client ones.
    const QMargins frame(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
        frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom());
    // The picture panel in global coordinates: the area the window may cover when there is no room
    // beside the main window.
    const QRect over(picture->mapToGlobal(QPoint(0, 0)), picture->size());
    // The least size worth placing beside: MinimumPlacedWidth wide and as tall as the layout's
    // minimum hint; grown by the frame so it compares with frame rectangles.
    const QSize smallest(MinimumPlacedWidth, minimumSizeHint().height());
    const QRect placed = ::placeBeside(main.frameGeometry(), over, frameGeometry().size(),
        smallest.grownBy(frame), screen->availableGeometry());
    // Taking the frame off turns the placed frame rectangle back into the client geometry
    // setGeometry expects.
    setGeometry(placed.marginsRemoved(frame));
}

void StateMapWindow::takeShortcutsOf(const QList<QAction*>& actions)
{
    // Actions without a shortcut, and those on a close key, are skipped; addAction does not take
    // ownership, so the actions stay the main window's.
    for (QAction* action : actions)
        if (!action->shortcut().isEmpty() && !CloseKeys.contains(action->shortcut()))
            addAction(action);
}

void StateMapWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    follow();
}

void StateMapWindow::follow()
{
    // While hidden nothing is rebuilt, and the followed path is forgotten so the next show starts
    // it afresh from the session.
    if (!isVisible()) {
        path_.forget();
        return;
    }
    const litrion::MapInput input = inputOf(session_);
    // wanted_ is set even for inputs with a problem, so the same unbuildable input is not tried
    // again on each follow.
    if (!wanted_ || !(*wanted_ == input))
        rebuild(input);
    // The canvas is updated only when the path changed, and is told whether the change was a
    // Stepped one.
    if (const litrion::RoutePath::Change change = path_.follow(session_); change != litrion::RoutePath::Change::None)
        canvas_->setPath(path_.states(), change == litrion::RoutePath::Change::Stepped);
    // Handed over only when it comes or goes: a move costs nothing for it.
    if (const bool shown = guideFor_ && *guideFor_ == input; shown != guideShown_) {
        canvas_->setGuide(shown ? guide_ : std::vector<Amounts>());
        guideShown_ = shown;
    }
    describe();
}

void StateMapWindow::setGuide(std::vector<Amounts> states)
{
    // guideShown_ is reset and the canvas cleared so that follow sees a change and hands these
    // states over if the input still matches.
    guide_ = std::move(states);
    guideFor_ = inputOf(session_);
    guideShown_ = false;
    canvas_->setGuide({});
    follow();
}

void StateMapWindow::rebuild(const litrion::MapInput& input)
{
    // A computation for an older input is cancelled first, so its result cannot replace the map
    // being asked for.
    request_.cancel();
    // Worked out before wanted_ is overwritten, since it compares the previous request's
    // capacities with the new ones.
    const bool sameVessels = canvas_->map() != nullptr && wanted_ && wanted_->capacities == input.capacities;
    wanted_ = input;
    // For an input the map cannot be built of, the problem text replaces the map and no
    // computation starts.
    if (const std::optional<std::string> problem = litrion::StateMap::problem(input)) {
        canvas_->setMessage(fromBytes(*problem));
        return;
    }
    // input is captured by value because background work outlives this call.
    auto work = [input](LatestRequest::Ticket& ticket) { return computeMap(input, &ticket.cancel); };
    auto deliver = [this](std::shared_ptr<const litrion::StateMap> map) { finish(std::move(map)); };
    // Small maps are built at once: with the default limit of 200000, 150000 face cells run here,
    // 250000 go to the background.
    if (litrion::FaceIndex::cellCount(input.capacities) <= syncCells_) {
        request_.runHere(work, deliver);
        return;
    }
    // The old map of the same vessels stays in view until the new one is ready.
    if (!sameVessels)
        canvas_->setMessage(QStringLiteral("Строю карту…"));
    request_.start(work, deliver);
}

void StateMapWindow::finish(std::shared_ptr<const litrion::StateMap> map)
{
    // A null map, from a cancelled computation, leaves the map on show as it was.
    if (map)
        canvas_->setMap(std::move(map));
    describe();
}

void StateMapWindow::fail(const QString& failure)
{
    canvas_->setMessage(failure);
    describe();
}

void StateMapWindow::showHovered(std::optional<Amounts> state)
{
    // A nullopt state, from the pointer leaving the cells, brings back the idle hint.
    status_->setText(state ? stateLine(*state) : idleStatus());
}

// "A: 4 из 8, B: 4 из 5, C: 0 из 3 — до цели 2 хода"
QString StateMapWindow::stateLine(const Amounts& state) const
{
    const litrion::StateMap* map = canvas_->map();
    QString line = amountsLine(state, map->capacities());
    const std::uint32_t distance = map->distance(state);
    // The two sentinels get their own endings; any other distance is a move count, measured toward
    // the goal or from the start as the map says.
    if (distance == DistanceField::Unreachable)
        return line + QStringLiteral(" — из начала задачи сюда не попасть");
    if (distance == DistanceField::NoWay)
        return line + QStringLiteral(" — отсюда цели не достичь");
    return line + (map->towardGoal() ? QStringLiteral(" — до цели ") : QStringLiteral(" — от начала "))
        + movesCount(distance);
}

QString StateMapWindow::idleStatus() const
{
    return QStringLiteral("Наведите мышь на клетку — увидите, сколько воды в сосудах; щёлкните — это станет целью. "
                          "Колесо мыши увеличивает и уменьшает карту, мышью её можно двигать.");
}

void StateMapWindow::choose(const Amounts& state)
{
    // States the puzzle's start cannot reach are refused as goals; the status says why and the
    // goal is kept.
    if (canvas_->map()->distance(state) == DistanceField::Unreachable) {
        status_->setText(stateLine(state) + QStringLiteral(". Такую цель поставить нельзя."));
        return;
    }
    const litrion::SolverGoal goal = litrion::SolverGoal::exactState(state);
    session_.setGoal(goal);
    // The new goal changes the map input, so follow rebuilds the map and withdraws the guide; the
    // status is written after it, since follow leaves the label alone.
    follow();
    status_->setText(
        QStringLiteral("Новая цель: %1. «Подсказка» теперь ведёт к ней.").arg(fromBytes(litrion::goalText(goal, session_.capacities()))));
}

// The description a screen reader gives: how many states, where the pupil is.
void StateMapWindow::describe()
{
    const litrion::StateMap* map = canvas_->map();
    // While a computation runs, the description says the map is being built, even if an older map
    // is still drawn.
    if (map == nullptr || computing()) {
        canvas_->setAccessibleDescription(computing() ? QStringLiteral("Карта строится.") : QString());
        return;
    }
    const std::uint64_t states = map->reachableCount();
    canvas_->setAccessibleDescription(QStringLiteral("На карте %1 %2. Сейчас %3.")
                                          .arg(states)
                                          .arg(fromBytes(litrion::pluralForm(static_cast<std::int64_t>(states),
                                              "состояние", "состояния", "состояний")))
                                          .arg(stateLine(session_.amounts())));
}

void StateMapWindow::askWhereToSave()
{
    const QString name = QStringLiteral("карта.png");
    FileDialogRequest request{QStringLiteral("SaveMapDialog"), QStringLiteral("Рисунок PNG|*.png"), name, true};
    request.folder = TFileDialog::startFolder(name, DialogFolders{});
    const std::optional<QString> path = dialogs_.chooseFile(this, request);
    if (path)
        saveTo(TFileDialog::withExtension(*path, QStringLiteral("png")));
}

void StateMapWindow::saveTo(const QString& path)
{
    // The picture is encoded into memory first, so a failed encoding writes nothing; the bytes
    // then go out through writeFileAtomically.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!canvas_->grab().save(&buffer, "PNG")) {
        dialogs_.showMessage(this, QStringLiteral("Не получилось сохранить карту как рисунок."));
        return;
    }
    try {
        writeFileAtomically(path, bytes.toStdString());
    } catch (const FileError& error) {
        // A failed write arrives as a FileError, whose text is shown as it is.
        dialogs_.showMessage(this, QString::fromUtf8(error.what()));
    }
}

void addStateMap(QMainWindow* window, QMenu* menu, std::function<StateMapWindow&()> map)
{
    auto* action = new QAction(Title, window);
    action->setObjectName(QStringLiteral("MapAction"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    window->addAction(action);
    menu->addAction(action);
    // map is called only when the action fires, so the map window need not exist before the first
    // use.
    QObject::connect(action, &QAction::triggered, window, [map = std::move(map)] { map().open(); });
}
