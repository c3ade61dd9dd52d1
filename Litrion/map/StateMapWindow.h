#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "LatestRequest.h"
#include "RoutePath.h"
#include "StateMap.h"

class QAction;
class QLabel;
class QMainWindow;
class QMenu;
class StateMapCanvas;
class UserDialogs;
namespace litrion { class Session; }

// "Карта состояний": every state reachable from the puzzle's start on the net of the
// box of capacities, coloured by the fewest moves, with the pupil's path. A window of
// its own beside the main one, not modal; it follows the session whenever told to,
// while it is shown. Large maps are computed in the background, and a newer change
// cancels an older computation.
class StateMapWindow : public QWidget {
    Q_OBJECT
public:
    // Maps with more face cells than this are computed in the background.
    static constexpr std::uint64_t DefaultSyncCells = 200'000;

    StateMapWindow(litrion::Session& session, UserDialogs& dialogs, QWidget* parent = nullptr);
    ~StateMapWindow() override;

    // The session changed: the map catches up, if it is shown.
    void follow();
    void setSyncCells(std::uint64_t cells) { syncCells_ = cells; }
    // A shortest way from the puzzle's start as it is now, drawn beside the pupil's path
    // until the puzzle, its start or its goal change.
    void setGuide(std::vector<litrion::Amounts> states);
    // Shows the window beside its parent the first time (or, without room there, over
    // its picture), and brings it forward.
    void open();
    // The shortcuts of these actions of the main window work while the map is active,
    // but for the map's own: Escape, Ctrl+W and Ctrl+M close it.
    void takeShortcutsOf(const QList<QAction*>& actions);
    // Writes the current view as a PNG; a failure is told in a message.
    void saveTo(const QString& path);

    StateMapCanvas* canvas() const { return canvas_; }
    // Whether a map is being computed in the background.
    bool computing() const { return request_.running(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void placeBeside(const QMainWindow& main);
    void rebuild(const litrion::MapInput& input);
    void finish(std::shared_ptr<const litrion::StateMap> map);
    void fail(const QString& failure);
    void showHovered(std::optional<litrion::Amounts> state);
    void choose(const litrion::Amounts& state);
    void describe();
    void askWhereToSave();
    QString stateLine(const litrion::Amounts& state) const;
    QString idleStatus() const;

    litrion::Session& session_;
    UserDialogs& dialogs_;
    StateMapCanvas* canvas_;
    QLabel* status_;
    std::optional<litrion::MapInput> wanted_;  // what the map on show, or in the making, is of
    litrion::RoutePath path_;  // the pupil's path, followed while the map is shown
    std::vector<litrion::Amounts> guide_;
    std::optional<litrion::MapInput> guideFor_;  // the puzzle the guide is a way through
    bool guideShown_ = false;
    std::uint64_t syncCells_ = DefaultSyncCells;
    bool placed_ = false;
    LatestRequest request_;
};

// Adds "Карта состояний" (Ctrl+M) to `menu` and to the window's actions; choosing it
// opens the map that `map` gives, beside `window`. The map window is not needed by the
// trainer's first screen, so `map` may make it then.
void addStateMap(QMainWindow* window, QMenu* menu, std::function<StateMapWindow&()> map);
