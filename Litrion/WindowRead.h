#pragma once

#include <QString>
#include <optional>
#include <string>

#include "FileIO.h"

class QWidget;

// Reads a task or an algorithm for the window. A pipe or a device can keep a reader
// waiting for its writer, so such a file is read on another thread while the window goes
// on painting, under a progress dialog in which the user may give up. Nothing when the
// user gave up; FileError as readWholeFile.
std::optional<std::string> readForWindow(const QString& path, QWidget* parent, const ReadLimits& limits = {});
