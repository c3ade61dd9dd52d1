#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Buckets.h"
#include "Operation.h"
#include "WaterRules.h"

namespace litrion {

// What to say of a line that is not a command. A line that would be one if its
// vessel letters were Latin (Cyrillic А, В, С look the same but are other
// characters) still is not, and the message says which letters to retype:
// "не команда: буква «А» набрана кириллицей, нужна латинская A".
std::string notACommandText(std::string_view line);

// A move refused while C is absent, or one the task's rules forbid.
inline constexpr std::string_view RefusalText = "Не могу";

// Why a move on C is refused while the task has no vessel C.
inline constexpr std::string_view NoVesselCReason = "в этой задаче нет сосуда C";

// Why the buttons refuse `op` on these vessels under these rules ("в этой задаче нет
// сосуда C", "в этой задаче нет крана"), or an empty text.
std::string_view refusalReason(const TBuckets& buckets, Operation op, const WaterRules& rules);

// What to say of a move refused: "Не могу — в этой задаче нет сосуда C".
std::string refusedMoveText(std::string_view reason = NoVesselCReason);

// True when the line is a command but for its Cyrillic vessel letters.
bool hasCyrillicVesselLetters(std::string_view line);

// The command a line that is none plainly meant: "B -> C", "b->c", "B→C", "Наполнить A",
// "вылить в" read as the move they name; nothing when the line names no one move.
std::optional<Operation> meantCommand(std::string_view line);

// The teacher's note on a line that is no command: "похоже на команду «B->C»" when it
// plainly meant one (a line with Cyrillic letters is told so by its reason already),
// else empty.
std::string meantCommandNote(std::string_view line);

// The note on a line that is no command after the goal was met: "строка 7 после цели —
// не команда", and the meant command's note after a comma when there is one.
std::string afterGoalNote(int lineNumber, std::string_view line);

} // namespace litrion
