#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "FileIO.h"

class QWidget;

// Reads a task or an algorithm for the window and turns its bytes into what the window
// needs. Every file, a pipe or a device too, is read and parsed on another thread while
// the window goes on painting, under a progress dialog in which the user may give up (a
// pipe's at once, a file's after a blink). `take` runs on that thread: it must touch
// nothing of the window. False when the user gave up; FileError as readWholeFile.
bool readForWindow(const QString& path, QWidget* parent, const std::function<void(std::string bytes)>& take,
    const ReadLimits& limits = {});

// The file's bytes turned into T by `parse`; nothing when the user gave up.
template <typename T, typename Parse>
std::optional<T> readForWindow(const QString& path, QWidget* parent, Parse parse, const ReadLimits& limits = {})
{
    std::optional<T> result;
    if (!readForWindow(path, parent, [&](std::string bytes) { result.emplace(parse(std::move(bytes))); }, limits))
        return std::nullopt;
    return result;
}

// Saves an algorithm for the window, as writeFileAtomically does, on another thread while
// the window goes on painting. A save still running after a blink (a big file, a slow disk,
// a device that takes its time) shows a progress dialog in which the user may give up,
// which leaves the old file as it was. FileError with the reason.
void saveForWindow(const QString& path, const std::string& bytes, QWidget* parent);
