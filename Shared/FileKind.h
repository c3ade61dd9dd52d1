#pragma once

#include <QString>

// What a file is to the trainer, by its extension (either case): a task or an algorithm.
enum class FileKind { Task, Algorithm, Unknown };

FileKind fileKindOf(const QString& path);
