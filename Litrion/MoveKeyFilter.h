#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include "MoveKeys.h"

class QAction;
class QWidget;

// Makes the moves from the keyboard wherever the focus is in the windows it serves
// (the trainer and its state map): the keys reach the same actions as the buttons,
// so the moves need no Tab to a button and no shortcut of their own. A key that
// makes no move goes on to the focused widget: the command list still moves its
// selection with the arrows, Home, End and the page keys.
class MoveKeyFilter : public QObject {
    Q_OBJECT
public:
    // `moves`: the twelve move actions in button order; the filter serves `trainer`
    // and lives as long as it does.
    MoveKeyFilter(QList<QAction*> moves, QWidget* trainer);

    // Serves `window` too, a window of the trainer's own.
    void serve(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool servesFirstReceiver(QObject* watched) const;
    bool takeKey(const class QKeyEvent& key);

    QList<QAction*> moves_;
    QList<QPointer<QWidget>> windows_;
    litrion::MoveKeys keys_;
};
