#pragma once

#include <QWidget>
#include <memory>

#include "LatestRequest.h"
#include "Worksheet.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class UserDialogs;

// «Сборник задач»: a set of new tasks for a worksheet, made beside the window as
// litrion-tool make makes it, and written to a folder: the tasks, their index, the
// worksheet to print and its answer key.
class WorksheetDialog : public QWidget {
    Q_OBJECT
public:
    WorksheetDialog(UserDialogs& dialogs, QWidget* parent = nullptr);

    void open();
    litrion::WorksheetOptions options() const;
    void setOptions(const litrion::WorksheetOptions& options);
    void setFolder(const QString& folder);
    // Makes the set and writes it; the files come when the making is done.
    void make();
    bool making() const { return request_.running(); }
    // The files the last set was written to.
    const QStringList& written() const { return written_; }

private:
    void chooseFolder();
    void finish(const std::shared_ptr<const litrion::Worksheet>& sheet, const QString& folder);
    void showRunning();

    UserDialogs& dialogs_;
    QSpinBox* count_;
    QSpinBox* minFewest_;
    QSpinBox* maxFewest_;
    QSpinBox* minVessels_;
    QSpinBox* maxVessels_;
    QSpinBox* minCapacity_;
    QSpinBox* maxCapacity_;
    QLineEdit* seed_;
    QLineEdit* folder_;
    QLabel* result_;
    QProgressBar* progress_;
    QPushButton* make_;
    QPushButton* cancel_;
    QStringList written_;
    LatestRequest request_;
};
