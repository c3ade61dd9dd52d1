#pragma once

#include <QObject>

#include "UserDialogs.h"

// A file dialog component of the window: it remembers its filter and last file name
// between uses, and is shown through the window's UserDialogs.
class TFileDialog : public QObject {
    Q_OBJECT
public:
    TFileDialog(const QString& name, const QString& filter, bool save, QObject* parent);

    const QString& FileName() const { return fileName_; }
    void setFileName(const QString& fileName) { fileName_ = fileName; }

    // True when the user chose a file; FileName() then holds its full path.
    bool Execute(UserDialogs& dialogs, QWidget* parent);

private:
    QString filter_;
    QString fileName_;
    bool save_;
};
