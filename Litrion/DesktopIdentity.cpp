#include "DesktopIdentity.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIconEngine>
#include <QPainter>
#include <optional>
#include <utility>

namespace litrion::desktop {

namespace {

// Reading a picture, even its size, loads every image plugin Qt has; a QIcon made from
// a file reads it at once. This one waits until something draws the icon, which a
// window shown under X11 does and one drawn offscreen never needs.
class DeferredIcon : public QIconEngine {
public:
    explicit DeferredIcon(QString path) : path_(std::move(path)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new DeferredIcon(path_); }
    bool isNull() override { return false; }

private:
    const QIcon& icon()
    {
        if (!icon_)
            icon_ = QIcon(path_);
        return *icon_;
    }

    QString path_;
    std::optional<QIcon> icon_;
};

} // namespace

QIcon programIcon(const QString& programDir)
{
    // One stat at start-up; the picture itself is read when the icon is first drawn.
    const QString installed =
        QDir(programDir).filePath(QStringLiteral("../share/icons/hicolor/48x48/apps/%1.png").arg(AppId));
    if (QFileInfo::exists(installed))
        return QIcon(new DeferredIcon(installed));
    return QIcon(new DeferredIcon(QStringLiteral(":/litrion/icons/%1.png").arg(AppId)));
}

void applyIdentity()
{
    // WM_CLASS is then "litrion" (the program's file name), "Литрион"; docks match the first,
    // Latin, part against the launcher's StartupWMClass. A display name is not set: Qt would
    // append it to every window title.
    QApplication::setApplicationName(QStringLiteral("Литрион"));
    QGuiApplication::setDesktopFileName(AppId);
    QApplication::setWindowIcon(programIcon(QCoreApplication::applicationDirPath()));
}

} // namespace litrion::desktop
