#include "MoveKeyFilter.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <array>
#include <optional>

#include "Buckets.h"

namespace {

// The keys printed A, B and C, numbered as the platform numbers the keys of a PC
// keyboard by their place, whatever the layout.
#if defined(Q_OS_WIN)
constexpr std::array<quint32, 3> VesselKeyCodes = {0x1E, 0x30, 0x2E};  // scan codes
#elif defined(Q_OS_MACOS)
constexpr std::array<quint32, 3> VesselKeyCodes = {0x00, 0x0B, 0x08};  // virtual key codes
#else
constexpr std::array<quint32, 3> VesselKeyCodes = {38, 56, 54};  // XKB key codes (X11, Wayland)
#endif

std::optional<char32_t> latinLetterAtKey(const QKeyEvent& key)
{
#if defined(Q_OS_MACOS)
    const quint32 code = key.nativeVirtualKey();
#else
    const quint32 code = key.nativeScanCode() & 0xFFu;  // without the extended-key flag
    if (key.nativeScanCode() == 0)
        return std::nullopt;  // a key made up by a program, not pressed
#endif
    for (std::size_t vessel = 0; vessel < VesselKeyCodes.size(); ++vessel)
        if (code == VesselKeyCodes[vessel])
            return static_cast<char32_t>(litrion::VesselLetters[vessel].latin);
    return std::nullopt;
}

} // namespace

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
    char32_t character = typed.front();
    // In a layout of another alphabet (Russian: ф, и, с) the keys printed A, B and C
    // still name the vessels; a Latin layout keeps its own letters wherever they lie.
    constexpr char32_t LastAscii = 0x7F;
    if (character > LastAscii)
        character = latinLetterAtKey(key).value_or(character);
    if (key.isAutoRepeat())
        return litrion::MoveKeys::isMoveKey(character);  // a held key makes one move
    const std::optional<litrion::Operation> op = keys_.typed(character);
    if (op)
        moves_.at(static_cast<qsizetype>(*op))->trigger();
    return litrion::MoveKeys::isMoveKey(character);
}
