#pragma once

#include <QBuffer>
#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRectF>
#include <QString>
#include <memory>
#include <string>

#include "FileIO.h"

namespace litrion {

// Why a report or a worksheet could not be saved as `path`, said as every failed save says it.
FileError saveFailure(const QString& path, const QString& reason);

// A4 pages of a PDF made in memory, for a save that replaces `path` in one step.
// Needs a QGuiApplication.
class PdfPages {
public:
    PdfPages(const QString& path, const QString& title, QPageLayout::Orientation orientation = QPageLayout::Portrait);
    PdfPages(const PdfPages&) = delete;
    PdfPages& operator=(const PdfPages&) = delete;
    ~PdfPages();

    QPainter& painter() { return painter_; }
    // The page inside its margins, in the painter's units.
    QRectF area() const;
    QFont bodyFont() const { return body_; }
    // Text wrapped across the page from `top`; where the next paragraph begins.
    // Text that does not fit goes onto a new page.
    qreal paragraph(const QString& text, qreal top, int flags = 0);
    // Starts a page; its top.
    qreal newPage();
    // The file's bytes; the painter is done.
    std::string finish();

private:
    QBuffer buffer_;
    std::unique_ptr<QPdfWriter> writer_;
    QPainter painter_;
    QFont body_;
    QString path_;
};

} // namespace litrion
