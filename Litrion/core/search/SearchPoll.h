#pragma once

#include <atomic>
#include <cstdint>

namespace litrion {

// What a search running for another thread looks at now and then: whether it is
// still wanted, and where to say how far it has come. Polling an atomic per state
// would cost more than the state itself, so it is done every few thousand steps.
class SearchPoll {
public:
    SearchPoll(const std::atomic<bool>* cancel, std::atomic<std::uint64_t>* progress)
        : Cancel(cancel)
        , Progress(progress)
    {
    }

    // False when the search is to stop. `step` counts the calls from 0; every few
    // thousandth one also tells the other thread `done`.
    bool goOn(std::uint64_t step, std::uint64_t done) const
    {
        if ((step & Mask) != 0)
            return true;
        if (Cancel != nullptr && Cancel->load(std::memory_order_relaxed))
            return false;
        if (Progress != nullptr)
            Progress->store(done, std::memory_order_relaxed);
        return true;
    }

private:
    static constexpr std::uint64_t Mask = 4095;

    const std::atomic<bool>* Cancel;
    std::atomic<std::uint64_t>* Progress;
};

} // namespace litrion
