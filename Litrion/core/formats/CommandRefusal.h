#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Operation.h"

namespace litrion {

// What to say of a line that is not a command. A line that would be one if its
// vessel letters were Latin (Cyrillic А, В, С look the same but are other
// characters) still is not, and the message says which letters to retype:
// "не команда: буква «А» набрана кириллицей, нужна латинская A".
std::string notACommandText(std::string_view line);

// A move refused while C is absent.
inline constexpr std::string_view RefusalText = "Не могу";

// Why a move is refused: the only refusal is a move on C while the task has no vessel C.
inline constexpr std::string_view NoVesselCReason = "в этой задаче нет сосуда C";

// What to say of a move refused: "Не могу — в этой задаче нет сосуда C".
std::string refusedMoveText();

// True when the line is a command but for its Cyrillic vessel letters.
bool hasCyrillicVesselLetters(std::string_view line);

// The command a line that is none plainly meant: "B -> C", "b->c", "B→C", "Наполнить A",
// "вылить в" read as the move they name; nothing when the line names no one move.
std::optional<Operation> meantCommand(std::string_view line);

} // namespace litrion
