#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <utility>

// Long work for the window, where only the newest request counts: a map for the
// latest goal, a search from the latest amounts, a replay the pupil just asked for.
//
//   LatestRequest request{QStringLiteral("Не хватает памяти, чтобы …")};
//   connect(&request, &LatestRequest::failed, …);      // the text above, shown as the owner likes
//   connect(&request, &LatestRequest::progressed, …);  // every quarter of a second while running
//   request.start([input](LatestRequest::Ticket& t) { return compute(input, &t.cancel, &t.done); },
//                 [this](Result r) { show(std::move(r)); }, input.size());
//
// - `start` cancels whatever runs (its result is dropped, even if it is already on its way)
//   and runs `work` on a worker thread of the request's own; `work` looks at `ticket.cancel`
//   now and then and counts what it did in `ticket.done`.
// - `deliver` runs later on the thread that owns the request (the GUI thread), queued, so
//   it never runs in the middle of the handler that called `start`.
// - std::bad_alloc in `work` does not escape the worker: `failed` carries the text given
//   to the constructor instead.
// - `runHere` does the same on the calling thread, delivering before it returns: for work
//   small enough that a thread would cost more than it saves.
// - `work`, `deliver` and the result are copied on the way (Qt's queues take copies only):
//   hand big results over in a shared_ptr.
// - The destructor cancels and waits for the worker, so `work` may use what its owner owns.
class LatestRequest : public QObject {
    Q_OBJECT
public:
    // What a running piece of work sees: whether it is still wanted and where to count.
    struct Ticket {
        std::atomic<bool> cancel{false};
        std::atomic<std::uint64_t> done{0};
        std::uint64_t total = 0;
    };
    struct Progress {
        std::uint64_t done = 0;
        std::uint64_t total = 0;  // 0 when the work does not know in advance
    };

    explicit LatestRequest(QString outOfMemoryText, QObject* parent = nullptr);
    ~LatestRequest() override;

    template <class Work, class Deliver>
    void start(Work work, Deliver deliver, std::uint64_t total = 0);
    template <class Work, class Deliver>
    void runHere(Work work, Deliver deliver);

    // Drops the running request: its result never arrives.
    void cancel();
    bool running() const { return static_cast<bool>(ticket_); }
    // How far the running request is; nothing when none runs.
    std::optional<Progress> progress() const;
    void setProgressInterval(int milliseconds) { progressTimer_.setInterval(milliseconds); }

signals:
    // Every progress interval while a request runs.
    void progressed();
    // The newest request ran out of memory; `text` is the one given to the constructor.
    void failed(const QString& text);

private:
    // Opens a new request: cancels the old one and returns the new one's ticket.
    std::shared_ptr<Ticket> open(std::uint64_t total);
    // Whether `ticket` is still the newest request; if so it is closed.
    bool close(const std::shared_ptr<Ticket>& ticket);
    void fail(const std::shared_ptr<Ticket>& ticket);

    QString outOfMemoryText_;
    std::shared_ptr<Ticket> ticket_;
    QTimer progressTimer_;
    QThreadPool pool_;
};

template <class Work, class Deliver>
void LatestRequest::start(Work work, Deliver deliver, std::uint64_t total)
{
    std::shared_ptr<Ticket> ticket = open(total);
    progressTimer_.start();
    pool_.start([this, ticket, work = std::move(work), deliver = std::move(deliver)]() mutable {
        try {
            auto result = work(*ticket);
            if (ticket->cancel.load())
                return;
            QMetaObject::invokeMethod(this, [this, ticket, deliver = std::move(deliver),
                                                result = std::move(result)]() mutable {
                if (close(ticket))
                    deliver(std::move(result));
            }, Qt::QueuedConnection);
        } catch (const std::bad_alloc&) {
            QMetaObject::invokeMethod(this, [this, ticket] { fail(ticket); }, Qt::QueuedConnection);
        }
    });
}

template <class Work, class Deliver>
void LatestRequest::runHere(Work work, Deliver deliver)
{
    std::shared_ptr<Ticket> ticket = open(0);
    try {
        auto result = work(*ticket);
        if (close(ticket))
            deliver(std::move(result));
    } catch (const std::bad_alloc&) {
        fail(ticket);
    }
}
