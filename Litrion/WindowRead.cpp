#include "WindowRead.h"

#include <QEventLoop>
#include <QLabel>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <exception>
#include <memory>

namespace {

// Most reads of a big file and most saves are done within it, and no dialog flashes up for them.
constexpr int BlinkMs = 300;

// A modal progress dialog with a busy bar that shows the path as plain text.
class WaitDialog : public QProgressDialog {
public:
    WaitDialog(const QString& text, QWidget* parent)
        : QProgressDialog(parent)
    {
        setObjectName(QStringLiteral("WaitForFileDialog"));
        auto* label = new QLabel(text, this);
        label->setTextFormat(Qt::PlainText);
        setLabel(label);
        setCancelButtonText(QStringLiteral("Отмена"));
        setRange(0, 0);
        setWindowModality(Qt::WindowModal);
        setMinimumDuration(0);
    }
};

// Runs `work` on another thread while the window goes on painting. Still running after
// `blinkMs`, it shows a dialog with `text` whose «Отмена» (or Escape) sets `cancelled`;
// `work` looks at that flag and swallows its own way of giving up. What else it throws
// is thrown here.
void besideWindow(const QString& text, int blinkMs, QWidget* parent, std::atomic_bool& cancelled,
    const std::function<void()>& work)
{
    std::exception_ptr failure;
    const std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QTimer blink;
    blink.setSingleShot(true);
    QObject::connect(&blink, &QTimer::timeout, &loop, &QEventLoop::quit);
    worker->start();
    if (blinkMs > 0) {
        blink.start(blinkMs);
        // Meanwhile the window paints but takes no clicks or keys: nothing may change what
        // the work reads or writes. They wait until the dialog, which is modal, takes them.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!worker->isFinished()) {
        WaitDialog dialog(text, parent);
        QObject::connect(&dialog, &QProgressDialog::canceled, [&cancelled] { cancelled = true; });
        QObject::connect(&dialog, &QDialog::rejected, [&cancelled] { cancelled = true; });
        dialog.show();
        loop.exec();
    }
    worker->wait();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace

bool readForWindow(const QString& path, QWidget* parent, const std::function<void(std::string bytes)>& take,
    const ReadLimits& limits)
{
    // Even a small regular file is read beside the window: one under /proc or on a lost
    // network share may keep its reader waiting as a pipe does.
    const bool atOnce = readsAtOnce(path);
    std::atomic_bool cancelled{false};
    ReadLimits background = limits;
    background.cancelled = &cancelled;
    // A pipe or a device can keep its reader waiting for a writer: its dialog comes at once.
    const QString text = atOnce ? QStringLiteral("Читаю «%1»…").arg(path) : QStringLiteral("Жду данных из «%1»…").arg(path);
    besideWindow(text, atOnce ? BlinkMs : 0, parent, cancelled, [&] {
        try {
            take(readWholeFile(path, background));
        } catch (const ReadCancelled&) {
        }
    });
    return !cancelled;
}

void saveForWindow(const QString& path, const std::string& bytes, QWidget* parent)
{
    std::atomic_bool cancelled{false};
    besideWindow(QStringLiteral("Сохраняю «%1»…").arg(path), BlinkMs, parent, cancelled, [&] {
        try {
            writeFileAtomically(path, bytes, &cancelled);
        } catch (const SaveCancelled&) {
        }
    });
}
