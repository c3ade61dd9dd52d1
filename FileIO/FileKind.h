#pragma once

#include <QString>

// What a file is to the trainer, by its extension (either case): a task or an algorithm.
enum class FileKind { Task, Algorithm, Unknown };

FileKind fileKindOf(const QString& path);

// "ltsk", "lprg"
QString extensionOf(FileKind kind);
// A file dialog's filter: "Задания|*.ltsk", "Алгоритм|*.lprg".
QString dialogFilter(FileKind kind);
// "задание (.ltsk) или алгоритм (.lprg)", for help and error texts.
QString fileKindsText();
