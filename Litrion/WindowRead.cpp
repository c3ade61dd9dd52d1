#include "WindowRead.h"

#include <QEventLoop>
#include <QLabel>
#include <QProgressDialog>
#include <QThread>
#include <atomic>
#include <exception>
#include <memory>

namespace {

// A modal progress dialog with a busy bar that shows the path as plain text.
class WaitDialog : public QProgressDialog {
public:
    WaitDialog(const QString& path, QWidget* parent)
        : QProgressDialog(parent)
    {
        setObjectName(QStringLiteral("WaitForFileDialog"));
        auto* label = new QLabel(QStringLiteral("Жду данных из «%1»…").arg(path), this);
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

    WaitDialog dialog(path, parent);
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
