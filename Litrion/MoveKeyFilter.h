#pragma once

#include <QList>
#include <QObject>

#include "MoveKeys.h"

class QAction;
class QWidget;

// Makes the moves from the keyboard on the widgets it watches (the buttons panel
// and the picture): the keys reach the same actions as the buttons, so the moves
// need no Tab to a button and no shortcut of their own.
class MoveKeyFilter : public QObject {
    Q_OBJECT
public:
    // `moves`: the twelve move actions in button order.
    MoveKeyFilter(QList<QAction*> moves, QObject* parent);

    void watch(QWidget* widget);
    // Watches the buttons panel (its buttons pass the keys up to it) and the picture.
    static void install(const QList<QAction*>& moves, QWidget* buttonsPanel, QWidget* picture);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QAction*> moves_;
    litrion::MoveKeys keys_;
};
