#pragma once

#include <QWidget>

class QTextBrowser;

// The Russian manual for pupils and teachers, built into the program: shown offline,
// read from the program's resources only when it is first opened.
class ManualWindow : public QWidget {
    Q_OBJECT
public:
    explicit ManualWindow(QWidget* owner);

    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_;
};

// Shows the owner's manual window, made on the first call, and brings it to the front.
ManualWindow* showManual(QWidget* owner);
