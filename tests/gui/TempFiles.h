/*
 * Holds a per-fixture scratch folder, removed with the object, and helpers to write and read whole
 * files in it by name.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>

// A scratch folder for file tests.
class TempFiles {
public:
    QString path(const QString& name) const { return dir_.filePath(name); }

    QString write(const QString& name, const std::string& bytes) const
    {
        const QString file = path(name);
        QFile out(file);
        if (out.open(QIODevice::WriteOnly))
            out.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return file;
    }

    static std::string read(const QString& file)
    {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly))
            return "<unreadable>";
        return in.readAll().toStdString();
    }

private:
    QTemporaryDir dir_;
};
