#include "FileDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

TFileDialog::TFileDialog(const QString& name, const QString& filter, const QString& extension, bool save,
    DialogFolders& folders, QObject* parent)
    : QObject(parent), filter_(filter), extension_(extension), save_(save), folders_(folders)
{
    setObjectName(name);
}

bool TFileDialog::Execute(UserDialogs& dialogs, QWidget* parent)
{
    FileDialogRequest request{objectName(), filter_, fileName_, save_};
    request.folder = startFolder(fileName_, folders_);
    const std::optional<QString> chosen = dialogs.chooseFile(parent, request);
    if (!chosen)
        return false;
    fileName_ = save_ ? withExtension(*chosen, extension_) : *chosen;
    folders_.last = QFileInfo(fileName_).absolutePath();
    return true;
}

QString TFileDialog::startFolder(const QString& fileName, const DialogFolders& folders)
{
    if (!fileName.isEmpty() && QFileInfo(fileName).isAbsolute())
        return QFileInfo(fileName).absolutePath();
    if (!folders.last.isEmpty())
        return folders.last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

QString TFileDialog::withExtension(const QString& path, const QString& extension)
{
    // The name is what follows the last separator; "x.tar" and "ivanov." have an extension
    // already, a path ending in a separator names no file. A device or a pipe the user
    // picked is that very one.
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QDir::separator()));
    const QStringView name = QStringView(path).mid(slash + 1);
    const QFileInfo existing(path);
    if (name.isEmpty() || name.contains(QLatin1Char('.')) || extension.isEmpty()
        || (existing.exists() && !existing.isFile()))
        return path;
    return path + QLatin1Char('.') + extension;
}
