#include "MoveKeyFilter.h"

#include <QAction>
#include <QKeyEvent>
#include <QWidget>

MoveKeyFilter::MoveKeyFilter(QList<QAction*> moves, QObject* parent) : QObject(parent), moves_(std::move(moves)) {}

void MoveKeyFilter::watch(QWidget* widget)
{
    widget->installEventFilter(this);
}

void MoveKeyFilter::install(const QList<QAction*>& moves, QWidget* buttonsPanel, QWidget* picture)
{
    auto* filter = new MoveKeyFilter(moves, buttonsPanel->window());
    filter->watch(buttonsPanel);
    filter->watch(picture);
    // The picture takes the keys from the start, and again when clicked.
    picture->setFocusPolicy(Qt::StrongFocus);
    picture->setFocus();
}

bool MoveKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const QList<uint> typed = key->text().toUcs4();
    // Ctrl and Alt belong to the window's shortcuts and menus.
    const bool plain = (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
    if (typed.isEmpty())
        return false;  // Shift on its way to a capital, or a key that types nothing
    if (!plain || typed.size() != 1) {
        keys_.forget();
        return false;
    }
    const char32_t character = typed.front();
    if (key->isAutoRepeat())
        return litrion::MoveKeys::isMoveKey(character);  // a held key makes one move
    const std::optional<litrion::Operation> op = keys_.typed(character);
    if (op)
        moves_.at(static_cast<qsizetype>(*op))->trigger();
    return litrion::MoveKeys::isMoveKey(character);
}
