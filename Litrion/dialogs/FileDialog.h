#pragma once

#include <QObject>

#include "UserDialogs.h"

// Where the window's file dialogs last went: a dialog with no folder of its own opens
// there, as the platform's dialogs open in the folder an application last used.
struct DialogFolders {
    QString last;
};

// A file dialog component of the window: it remembers its filter and last file name
// between uses, and is shown through the window's UserDialogs.
class TFileDialog : public QObject {
    Q_OBJECT
public:
    // `extension` (without the dot) is added to a saved name typed without one.
    TFileDialog(const QString& name, const QString& filter, const QString& extension, bool save,
        DialogFolders& folders, QObject* parent);

    const QString& FileName() const { return fileName_; }
    void setFileName(const QString& fileName) { fileName_ = fileName; }

    // True when the user chose a file; FileName() then holds its full path.
    bool Execute(UserDialogs& dialogs, QWidget* parent);

    // The folder of `fileName` when it names one; else the folder last used, else the
    // user's documents (their home when there are none). Never the process's current
    // folder, which after a start from a menu is the program's own.
    static QString startFolder(const QString& fileName, const DialogFolders& folders);
    // `path` with ".extension" added when its name has no extension at all, as a save
    // dialog with a default extension does; a name with one is kept as typed, and so is
    // something that is there and is no file (a device, a pipe).
    static QString withExtension(const QString& path, const QString& extension);

private:
    QString filter_;
    QString extension_;
    QString fileName_;
    bool save_;
    DialogFolders& folders_;
};
