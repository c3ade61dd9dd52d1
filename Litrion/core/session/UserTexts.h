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

// Why the replay `result` of `session` stopped at its line: "Не могу — …" or
// "не команда …". Only when result.stoppedAtBadLine().
std::string replayStopReason(const Session& session, const Session::ReplayResult& result);
// "Строка 3 «пей» — не команда", "Строка 2 «A->C»: Не могу — …": that reason after its
// line, for the trainer's and the tool's replays alike.
std::string replayStopText(const Session& session, const Session::ReplayResult& result);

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
