#include "HintLadder.h"

#include <algorithm>

#include "MoveRule.h"

namespace litrion {

namespace {

bool holds(const Amounts& capacities, const Amounts& water, std::int32_t amount)
{
    for (std::size_t i = 0; i < 3; ++i)
        if (capacities[i] > 0 && water[i] == amount)
            return true;
    return false;
}

// What to aim for: the first amount along the way that neither a full nor an empty
// vessel gives and that the vessels do not hold yet, since such amounts are the
// stepping stones of every solution. The last state is the goal itself, which the
// pupil knows already, so its amounts are no stepping stone. A way without one is
// described by its first change.
std::string aim(const Amounts& capacities, const Amounts& current, std::span<const Operation> shortest)
{
    const MoveRule rule(capacities);
    Amounts state = current;
    std::optional<Amounts> first;
    for (std::size_t step = 0; step < shortest.size(); ++step) {
        state = rule.next(state, shortest[step]).value_or(state);
        if (!first)
            first = state;
        if (step + 1 == shortest.size())
            break;
        for (std::size_t i = 0; i < 3; ++i)
            if (state[i] != 0 && state[i] != capacities[i] && !holds(capacities, current, state[i]))
                return "Ближайшая цель — получить " + std::to_string(state[i]) + " л";
    }
    for (std::size_t i = 0; first && i < 3; ++i) {
        if ((*first)[i] == current[i])
            continue;
        if ((*first)[i] == 0)
            return "Ближайшая цель — пустой сосуд " + vesselName(i);
        if ((*first)[i] == capacities[i])
            return "Ближайшая цель — полный сосуд " + vesselName(i);
        return "Ближайшая цель — " + std::to_string((*first)[i]) + " л в сосуде " + vesselName(i);
    }
    return "Цель совсем рядом";
}

} // namespace

std::string hintText(int step, const Amounts& capacities, const Amounts& current, std::span<const Operation> shortest)
{
    const std::string heading = "Подсказка " + std::to_string(step) + " из " + std::to_string(HintLadder::Steps) + ". ";
    if (shortest.empty())
        return heading + "Цель уже достигнута.";
    switch (step) {
    case 1:
        return heading + aim(capacities, current, shortest) + ".";
    case 2:
        return heading + "Следующий ход — с сосудом " + vesselName(moveInfo(shortest.front()).vessel()) + ".";
    default:
        return heading + "Следующий ход: " + std::string(commandText(shortest.front())) + ".";
    }
}

std::string HintLadder::next(const Amounts& capacities, const Amounts& current, std::span<const Operation> shortest)
{
    if (state_ != current) {
        state_ = current;
        step_ = 0;
    }
    if (step_ < Steps) {
        ++step_;
        ++used_;
    }
    return hintText(step_, capacities, current, shortest);
}

void HintLadder::restart()
{
    state_.reset();
    step_ = 0;
    used_ = 0;
}

} // namespace litrion
