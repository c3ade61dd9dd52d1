#include "LatestRequest.h"

namespace {

// Often enough for a moving bar, seldom enough to cost nothing.
constexpr int DefaultProgressIntervalMs = 250;

} // namespace

LatestRequest::LatestRequest(QString outOfMemoryText, QObject* parent)
    : QObject(parent)
    , outOfMemoryText_(std::move(outOfMemoryText))
{
    // One worker: a cancelled request gives way quickly, and two would only share the cores.
    pool_.setMaxThreadCount(1);
    progressTimer_.setInterval(DefaultProgressIntervalMs);
    connect(&progressTimer_, &QTimer::timeout, this, &LatestRequest::progressed);
}

LatestRequest::~LatestRequest()
{
    cancel();
    pool_.waitForDone();
}

void LatestRequest::cancel()
{
    if (ticket_)
        ticket_->cancel.store(true);
    ticket_.reset();
    progressTimer_.stop();
}

std::shared_ptr<LatestRequest::Ticket> LatestRequest::open(std::uint64_t total)
{
    cancel();
    ticket_ = std::make_shared<Ticket>();
    ticket_->total = total;
    return ticket_;
}

bool LatestRequest::close(const std::shared_ptr<Ticket>& ticket)
{
    if (ticket != ticket_)
        return false;
    ticket_.reset();
    progressTimer_.stop();
    return true;
}

void LatestRequest::fail(const std::shared_ptr<Ticket>& ticket)
{
    if (close(ticket))
        emit failed(outOfMemoryText_);
}

std::optional<LatestRequest::Progress> LatestRequest::progress() const
{
    if (!ticket_)
        return std::nullopt;
    return Progress{ticket_->done.load(std::memory_order_relaxed), ticket_->total};
}
