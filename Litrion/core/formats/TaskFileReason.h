#pragma once

#include <string>

#include "TaskFile.h"

namespace litrion {

// Why a task file does not read, in words a teacher can act on, for the line under
// "Ошибка в файле …": "строка 3 «7 »: после числа стоят лишние символы",
// "строка 5: больше трёх вместимостей". Empty for a task that reads.
std::string taskFileReason(const TaskFile& task);

} // namespace litrion
