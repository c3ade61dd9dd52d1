/*
 * Builds A4 PDF pages in a memory buffer so that the finished file can be written in one step. The
 * constructor opens the buffer, attaches a QPdfWriter at 300 dpi with margins in millimetres and
 * begins the painter on it, throwing saveFailure if painting cannot start. paragraph and newPage
 * move down and across pages in the writer's device units. finish ends the painter and returns the
 * buffered bytes; if finish is never reached, the destructor ends the painter.
 */
#include "PdfPages.h"

#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>

#include "NativePath.h"

namespace litrion {

FileError saveFailure(const QString& path, const QString& reason)
{
    return FileError(QStringLiteral("Не удалось сохранить файл «%1»: %2").arg(readablePath(path), reason).toStdString());
}

PdfPages::PdfPages(const QString& path, const QString& title, QPageLayout::Orientation orientation)
    : path_(path)
{
    buffer_.open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(&buffer_);
    writer_->setTitle(title);
    writer_->setCreator(QStringLiteral("Литрион"));
    writer_->setResolution(300);
    writer_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(18, 15, 15, 15),
        QPageLayout::Millimeter));
    if (!painter_.begin(writer_.get()))
        throw saveFailure(path_, QStringLiteral("не удалось начать страницы PDF"));
    body_ = painter_.font();
    body_.setPointSizeF(10);
    painter_.setFont(body_);
}

PdfPages::~PdfPages()
{
    if (painter_.isActive())
        painter_.end();
}

QRectF PdfPages::area() const
{
    return QRectF(0, 0, writer_->width(), writer_->height());
}

qreal PdfPages::paragraph(const QString& text, qreal top, int flags)
{
    const QRectF page = area();
    const QFontMetricsF metrics(painter_.font(), painter_.device());
    // The 1e6 height leaves the measurement unbounded, so only the wrapped width limits it and the
    // box's height is the text's full height.
    QRectF box = metrics.boundingRect(QRectF(page.left(), 0, page.width(), 1e6), Qt::TextWordWrap | flags, text);
    // Text is only moved when it starts below the page top, so a paragraph taller than a page is
    // drawn where it is rather than pushed onto an empty page.
    if (top + box.height() > page.bottom() && top > page.top())
        top = newPage();
    painter_.drawText(QRectF(page.left(), top, page.width(), box.height()), Qt::TextWordWrap | flags, text);
    // A quarter line of space separates one paragraph from the next.
    return top + box.height() + metrics.lineSpacing() * 0.25;
}

qreal PdfPages::newPage()
{
    writer_->newPage();
    return area().top();
}

std::string PdfPages::finish()
{
    // The PDF is complete in the buffer only once the painter has ended, so the bytes are read
    // after this check.
    if (!painter_.end())
        throw saveFailure(path_, QStringLiteral("не удалось завершить страницы PDF"));
    const QByteArray& bytes = buffer_.data();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace litrion
