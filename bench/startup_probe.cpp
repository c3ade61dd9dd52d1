// Loaded (LD_PRELOAD) into a program that startup_bench starts: ends it as soon as its
// first window has been painted, so that the time to a window that answers and the
// memory it took can be read from outside, from the program as it is built.
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>
#include <unistd.h>

namespace {

class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!painted_ && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->isWindow()) {
            painted_ = true;
            // Queued, so the whole window is painted first; no clean-up counts.
            QMetaObject::invokeMethod(qApp, [] { ::_exit(0); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool painted_ = false;
};

void watchFirstPaint()
{
    qApp->installEventFilter(new FirstPaint);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchFirstPaint)
