#include "FileDialog.h"

TFileDialog::TFileDialog(const QString& name, const QString& filter, bool save, QObject* parent)
    : QObject(parent), filter_(filter), save_(save)
{
    setObjectName(name);
}

bool TFileDialog::Execute(UserDialogs& dialogs, QWidget* parent)
{
    const std::optional<QString> chosen = dialogs.chooseFile(parent, {objectName(), filter_, fileName_, save_});
    if (!chosen)
        return false;
    fileName_ = *chosen;
    return true;
}
