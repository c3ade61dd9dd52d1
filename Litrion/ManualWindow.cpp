#include "ManualWindow.h"

#include <QTextBrowser>
#include <QVBoxLayout>

ManualWindow::ManualWindow(QWidget* owner)
    : QWidget(owner, Qt::Window)
    , browser_(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("ManualWindow"));
    setWindowTitle(QStringLiteral("Руководство"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    // Links inside the manual stay in it; a web address goes to the browser.
    browser_->setOpenLinks(true);
    browser_->setOpenExternalLinks(true);
    browser_->setSource(QUrl(QStringLiteral("qrc:/manual/index.html")));
    resize(860, 700);  // the pictures at their own size, without a horizontal scroll bar
}

ManualWindow* showManual(QWidget* owner)
{
    auto* manual = owner->findChild<ManualWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (manual == nullptr)
        manual = new ManualWindow(owner);
    manual->show();
    manual->raise();
    manual->activateWindow();
    return manual;
}
