/*
 * Tests LatestRequest, which runs work on a worker thread and hands its result to a delivery
 * callback on the event loop, keeping only the newest request. Starting a request supersedes the
 * earlier ones, and their results and failures are dropped. cancel() drops the current request and
 * sets its ticket's cancel flag, and destruction cancels and then waits for the work. runHere runs
 * the work on the calling thread and delivers before it returns. Work reports progress through
 * ticket.done against the total passed to start, and a std::bad_alloc it throws becomes a failed
 * signal carrying the constructor's message.
 */
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <gtest/gtest.h>
#include <new>
#include <vector>

#include "LatestRequest.h"

namespace {

const QString OutOfMemory = QStringLiteral("Не хватает памяти.");

// Work that holds the worker until the test lets it go, or until it is cancelled.
struct Gate {
    std::atomic<bool> open{false};
    std::atomic<bool> entered{false};

    // Sets entered so the test knows the worker is inside, then polls every millisecond until the
    // test opens the gate or the ticket is cancelled, and returns value either way.
    int pass(LatestRequest::Ticket& ticket, int value)
    {
        entered = true;
        while (!open.load() && !ticket.cancel.load())
            QThread::msleep(1);
        return value;
    }
};

class LatestRequestFixture : public ::testing::Test {
protected:
    // Starts a request that yields value, through the gate when one is given, and appends the
    // delivered result to into, which must outlive the delivery.
    void deliverTo(std::vector<int>& into, int value, Gate* gate = nullptr)
    {
        request.start([gate, value](LatestRequest::Ticket& ticket) { return gate ? gate->pass(ticket, value) : value; },
            [&into](int result) { into.push_back(result); });
    }

    LatestRequest request{OutOfMemory};
    // Declared after request, so request already exists when the spy connects to its failed
    // signal.
    QSignalSpy failures{&request, &LatestRequest::failed};
};

TEST_F(LatestRequestFixture, OnlyTheNewestRequestIsDeliveredAndOnlyFromTheEventLoop)
{
    std::vector<int> delivered;
    Gate first;
    deliverTo(delivered, 1, &first);
    // Waiting until the first work is inside the gate makes sure requests 2 and 3 are made while
    // it is still running.
    QTRY_VERIFY(first.entered.load());
    deliverTo(delivered, 2);
    deliverTo(delivered, 3);
    first.open = true;
    EXPECT_TRUE(delivered.empty()) << "nothing arrives inside the handler that asked";
    // Only 3 may arrive: request 1 is superseded while it is held in the gate, and request 2 is
    // superseded by 3.
    QTRY_VERIFY(!request.running());
    // The extra wait gives any stray queued delivery time to arrive, so the check below would see
    // it.
    QTest::qWait(20);
    EXPECT_EQ(delivered, std::vector<int>{3});
}

TEST_F(LatestRequestFixture, AResultAlreadyOnItsWayIsDroppedWhenANewerRequestComes)
{
    std::vector<int> delivered;
    deliverTo(delivered, 1);
    QThread::msleep(50);  // the first result is queued by now, not yet delivered
    // runHere supersedes request 1, so the result already queued for it must never be delivered.
    request.runHere([](LatestRequest::Ticket&) { return 2; }, [&](int value) { delivered.push_back(value); });
    EXPECT_EQ(delivered, std::vector<int>{2}) << "runHere delivers before it returns";
    QTest::qWait(50);
    EXPECT_EQ(delivered, std::vector<int>{2});
}

TEST_F(LatestRequestFixture, CancelDropsTheResultAndTellsTheWorkToStop)
{
    std::vector<int> delivered;
    Gate gate;
    deliverTo(delivered, 1, &gate);
    QTRY_VERIFY(gate.entered.load());
    // cancel sets ticket.cancel, so the gate returns without being opened, and running() is false
    // at once.
    request.cancel();
    EXPECT_FALSE(request.running());
    QTest::qWait(50);
    EXPECT_TRUE(delivered.empty());
}

TEST_F(LatestRequestFixture, RunningOutOfMemoryIsAMessageNotACrash)
{
    struct Case {
        const char* name;
        bool background;
    };
    // Each case throws from the work, once on the worker thread and once through runHere, and each
    // must give exactly one failed signal, no delivery and no running request.
    for (const Case& c : {Case{"in the background", true}, Case{"here", false}}) {
        SCOPED_TRACE(c.name);
        failures.clear();
        bool delivered = false;
        auto work = [](LatestRequest::Ticket&) -> int { throw std::bad_alloc(); };
        auto deliver = [&delivered](int) { delivered = true; };
        if (c.background)
            request.start(work, deliver);
        else
            request.runHere(work, deliver);
        // QTRY is needed because the background failure arrives through the event loop.
        QTRY_COMPARE(failures.size(), 1);
        EXPECT_EQ(failures.at(0).at(0).toString(), OutOfMemory);
        EXPECT_FALSE(delivered);
        EXPECT_FALSE(request.running());
    }
}

TEST_F(LatestRequestFixture, AnOlderRequestsFailureIsDroppedToo)
{
    // The sleep lets this work throw before request 7 supersedes it, so its failure must be
    // dropped rather than reported.
    request.start([](LatestRequest::Ticket&) -> int { throw std::bad_alloc(); }, [](int) {});
    QThread::msleep(50);
    std::vector<int> delivered;
    deliverTo(delivered, 7);
    QTRY_COMPARE(delivered, std::vector<int>{7});
    QTest::qWait(20);
    EXPECT_EQ(failures.size(), 0);
}

TEST_F(LatestRequestFixture, ProgressIsReadWhileTheWorkRunsAndTickedByTheTimer)
{
    QSignalSpy ticks(&request, &LatestRequest::progressed);
    // With a 10 ms interval, at least two progressed signals should fire while the work waits for
    // go.
    request.setProgressInterval(10);
    std::atomic<bool> go{false};
    std::atomic<bool> counted{false};
    bool delivered = false;
    request.start([&](LatestRequest::Ticket& ticket) {
        ticket.done = 40;
        counted = true;
        while (!go.load())
            QThread::msleep(1);
        return 0;
    }, [&delivered](int) { delivered = true; }, 100);
    QTRY_VERIFY(counted.load());
    const std::optional<LatestRequest::Progress> progress = request.progress();
    ASSERT_TRUE(progress.has_value());
    EXPECT_EQ(progress->done, 40u);
    EXPECT_EQ(progress->total, 100u);
    QTRY_VERIFY(ticks.size() >= 2);
    go = true;
    QTRY_VERIFY(delivered);
    // Once the result is delivered, no progress is reported.
    EXPECT_FALSE(request.progress().has_value());
    const qsizetype after = ticks.size();
    QTest::qWait(50);
    EXPECT_EQ(ticks.size(), after) << "the timer stops with the work";
}

TEST(LatestRequest, DestroyingItCancelsAndWaitsForTheWork)
{
    std::atomic<bool> finished{false};
    std::atomic<bool> entered{false};
    {
        // The scope ends while the work still loops on ticket.cancel, so finished can only be true
        // afterwards if the destructor set cancel and waited for the worker.
        LatestRequest request{OutOfMemory};
        request.start([&](LatestRequest::Ticket& ticket) {
            entered = true;
            while (!ticket.cancel.load())
                QThread::msleep(1);
            finished = true;
            return 0;
        }, [](int) {});
        QTRY_VERIFY(entered.load());
    }
    EXPECT_TRUE(finished.load());
}

} // namespace
