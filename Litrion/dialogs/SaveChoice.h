#pragma once

#include <optional>

#include "Session.h"

class QWidget;
class UserDialogs;

// The lines "Сохранить алгоритм" writes. A teacher replays a saved algorithm from the
// task's start, so when the list holds more than the pupil's moves from that start (an
// earlier task's lines, an algorithm loaded and not replayed, lines a replay did not
// reach), or those moves did not begin at the start, the pupil is told and chooses;
// nothing is left out unasked. Nothing when the pupil cancels.
std::optional<litrion::LineStore> linesToSave(const litrion::Session& session, UserDialogs& dialogs, QWidget* parent);
