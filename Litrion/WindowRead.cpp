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

// Most saves are done within it, and no dialog flashes up for them.
constexpr int SaveBlinkMs = 300;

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

} // namespace

std::optional<std::string> readForWindow(const QString& path, QWidget* parent, const ReadLimits& limits)
{
    if (readsAtOnce(path))
        return readWholeFile(path, limits);

    std::atomic_bool cancelled{false};
    ReadLimits background = limits;
    background.cancelled = &cancelled;
    std::optional<std::string> bytes;
    std::exception_ptr failure;
    const std::unique_ptr<QThread> reader(QThread::create([&] {
        try {
            bytes = readWholeFile(path, background);
        } catch (const ReadCancelled&) {
        } catch (...) {
            failure = std::current_exception();
        }
    }));

    WaitDialog dialog(QStringLiteral("Жду данных из «%1»…").arg(path), parent);
    // The button and the Escape key both give up.
    QObject::connect(&dialog, &QProgressDialog::canceled, [&cancelled] { cancelled = true; });
    QObject::connect(&dialog, &QDialog::rejected, [&cancelled] { cancelled = true; });
    QEventLoop loop;
    QObject::connect(reader.get(), &QThread::finished, &loop, &QEventLoop::quit);
    reader->start();
    dialog.show();
    loop.exec();
    reader->wait();
    if (failure)
        std::rethrow_exception(failure);
    return bytes;
}

void saveForWindow(const QString& path, const std::string& bytes, QWidget* parent)
{
    std::atomic_bool cancelled{false};
    std::exception_ptr failure;
    const std::unique_ptr<QThread> writer(QThread::create([&] {
        try {
            writeFileAtomically(path, bytes, &cancelled);
        } catch (const SaveCancelled&) {
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    QObject::connect(writer.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QTimer blink;
    blink.setSingleShot(true);
    QObject::connect(&blink, &QTimer::timeout, &loop, &QEventLoop::quit);
    writer->start();
    blink.start(SaveBlinkMs);
    // Meanwhile the window paints but takes no clicks or keys: a second save must not start
    // over the first one. They wait until the dialog, which is modal, takes them.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!writer->isFinished()) {
        WaitDialog dialog(QStringLiteral("Сохраняю «%1»…").arg(path), parent);
        QObject::connect(&dialog, &QProgressDialog::canceled, [&cancelled] { cancelled = true; });
        QObject::connect(&dialog, &QDialog::rejected, [&cancelled] { cancelled = true; });
        dialog.show();
        loop.exec();
    }
    writer->wait();
    if (failure)
        std::rethrow_exception(failure);
}
