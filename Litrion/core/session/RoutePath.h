#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Amounts.h"
#include "Session.h"

namespace litrion {

// A copy of a session's path() for a view that shows it after every change. A move made
// or taken back changes the copy by one state, so following a route of a hundred
// thousand moves costs no more than following one of three; anything else copies the
// path again.
class RoutePath {
public:
    enum class Change {
        None,
        Stepped,   // one state more at the end, or one fewer
        Replaced,  // copied whole
    };
    // Brings the copy up to date with `session`.
    Change follow(const Session& session);
    // The next follow() copies the whole path: changes went by unseen.
    void forget() { version_.reset(); }
    const std::vector<Amounts>& states() const { return states_; }

private:
    std::vector<Amounts> states_;
    std::optional<std::uint64_t> version_;
};

} // namespace litrion
