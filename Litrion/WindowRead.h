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

// Saves an algorithm for the window, as writeFileAtomically does, on another thread while
// the window goes on painting. A save still running after a blink (a big file, a slow disk,
// a device that takes its time) shows a progress dialog in which the user may give up,
// which leaves the old file as it was. FileError with the reason.
void saveForWindow(const QString& path, const std::string& bytes, QWidget* parent);
