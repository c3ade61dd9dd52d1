#include "MoveKeyFilter.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

MoveKeyFilter::MoveKeyFilter(QList<QAction*> moves, QWidget* trainer)
    : QObject(trainer), moves_(std::move(moves)), windows_{trainer}
{
    // Seen before any widget: the command list would take a letter for a search.
    qApp->installEventFilter(this);
}

void MoveKeyFilter::serve(QWidget* window)
{
    windows_.append(window);
}

// A key goes to the focused widget first and then up to its parents while none
// accepts it; only that first delivery is a key typed.
bool MoveKeyFilter::servesFirstReceiver(QObject* watched) const
{
    QWidget* receiver = QWidget::keyboardGrabber();
    if (receiver == nullptr)
        receiver = QApplication::focusWidget();
    if (receiver == nullptr)
        receiver = QApplication::activeWindow();
    return receiver != nullptr && watched == receiver && windows_.contains(receiver->window());
}

bool MoveKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !servesFirstReceiver(watched))
        return QObject::eventFilter(watched, event);
    return takeKey(*static_cast<QKeyEvent*>(event));
}

bool MoveKeyFilter::takeKey(const QKeyEvent& key)
{
    const QList<uint> typed = key.text().toUcs4();
    // Ctrl and Alt belong to the window's shortcuts and menus.
    const bool plain = (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
    if (typed.isEmpty())
        return false;  // Shift on its way to a capital, or a key that types nothing
    if (!plain || typed.size() != 1) {
        keys_.forget();
        return false;
    }
    const char32_t character = typed.front();
    if (key.isAutoRepeat())
        return litrion::MoveKeys::isMoveKey(character);  // a held key makes one move
    const std::optional<litrion::Operation> op = keys_.typed(character);
    if (op)
        moves_.at(static_cast<qsizetype>(*op))->trigger();
    return litrion::MoveKeys::isMoveKey(character);
}
