/*
 * Keeps a view's copy of a session's path in step with the session. It compares the number of
 * states and the route version with those seen last, and copies the whole path only when they
 * differ by more than one move.
 */
#include "RoutePath.h"

namespace litrion {

RoutePath::Change RoutePath::follow(const Session& session)
{
    const std::size_t states = static_cast<std::size_t>(session.movesMade()) + 1;
    // Under the same route version, one state more or fewer means a move was made or taken back.
    // The copy then gains the current amounts or loses its last state.
    if (version_ == session.routeVersion()) {
        if (states == states_.size())
            return Change::None;
        if (states == states_.size() + 1) {
            states_.push_back(session.amounts());
            return Change::Stepped;
        }
        if (states + 1 == states_.size()) {
            states_.pop_back();
            return Change::Stepped;
        }
    }
    // Any other difference, or a new route version, means the copy cannot be patched, so it is
    // taken whole.
    states_ = session.path();
    version_ = session.routeVersion();
    return Change::Replaced;
}

} // namespace litrion
