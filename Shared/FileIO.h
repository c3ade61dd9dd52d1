#pragma once

#include <QString>
#include <stdexcept>
#include <string>

// An input/output failure; its text is shown to the user as it stands.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The whole file as bytes. Throws FileError with the system's reason.
std::string readWholeFile(const QString& path);

// Replaces the file in one step: on any failure the old file stays as it was.
// Throws FileError with the system's reason.
void writeFileAtomically(const QString& path, const std::string& bytes);
