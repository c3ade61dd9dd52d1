#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "Amounts.h"
#include "Buckets.h"
#include "CommandRefusal.h"
#include "CountWords.h"
#include "Session.h"
#include "SolverGoal.h"

namespace litrion {

// Texts that the trainer and litrion-tool both show, in UTF-8, kept here once.

// A task file that does not read; the file's full path follows.
inline constexpr std::string_view FileErrorText = "Ошибка в файле ";

// Why a replay stopped at a line: "Строка 3 «пей» — не команда" (and why, see
// notACommandText),
// "Строка 2 «A->C»: Не могу — в этой задаче нет сосуда C" (or the `reason` a move was
// refused for). Only for NotACommand and Refused.
std::string replayStopText(Session::ReplayOutcome outcome, std::size_t number, std::string_view line,
    std::string_view reason = NoVesselCReason);

// Why `session` refuses the move `line` names in the state it is in (a replay that
// stopped at the line is there), the absent vessel C's reason for anything else.
std::string_view refusalOfLine(const Session& session, std::string_view line);

// "A: 8 из 8, B: 0 из 5, C: 0 из 3", the present vessels only (capacity above 0).
std::string fillText(const Amounts& water, const Amounts& capacities);

// "4 л в любом сосуде", "4 л в сосуде B", "A 4 л, B 4 л, C 0 л", "по 4 л в A и B"; an
// exact state names the vessels of these capacities (all three unless told), a split
// the two vessels when only they can hold the parts.
std::string goalText(const SolverGoal& goal, const Amounts& capacities = {1, 1, 1});

} // namespace litrion
