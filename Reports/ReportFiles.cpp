/*
 * Saves a ClassReport as CSV, XLSX or PDF. Each save first refuses a path that is the task file or
 * any entry's file, then builds the whole content and hands it to writeFileAtomically. The XLSX
 * form exists only in builds with LITRION_HAVE_XLSX: libxlsxwriter writes into a temporary folder,
 * and that file is read back and saved. The PDF form is painted through PdfPages: the heading
 * lines, a table whose heading row repeats on each new page, the summary, and the class picture,
 * split across pages when it is long.
 */
#include "ReportFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>

#include "Bytes.h"
#include "ClassPicture.h"
#include "FileIO.h"
#include "NativePath.h"
#include "PdfPages.h"
#include "UserTexts.h"

#ifdef LITRION_HAVE_XLSX
#include <xlsxwriter.h>
#endif

namespace litrion {

namespace {

// A report saved by the name of the task or of a pupil's work would replace what it reports on.
void refuseSavingOverInputs(const ClassReport& report, const QString& path)
{
    // The lambda throws, so the first match ends the check and the message names which input the
    // path would replace.
    const auto refuse = [&](const char* what) {
        throw saveFailure(path, QStringLiteral("это %1, отчёт его бы заменил").arg(QString::fromUtf8(what)));
    };
    // The task file is checked first, then every entry's file in report order.
    if (sameFile(report.taskPath, path))
        refuse("файл задания");
    for (const ClassEntry& entry : report.entries)
        if (sameFile(entry.file, path))
            refuse("работа ученика");
}

} // namespace

void saveClassCsv(const ClassReport& report, const QString& path)
{
    refuseSavingOverInputs(report, path);
    // toStdString gives the CSV text as UTF-8 bytes.
    writeFileAtomically(path, report.csv().toStdString());
}

// Decided at compile time, so the window can offer or hide the .xlsx form before a save is tried.
bool xlsxAvailable()
{
#ifdef LITRION_HAVE_XLSX
    return true;
#else
    return false;
#endif
}

QString xlsxUnavailableText()
{
    return QStringLiteral("Запись таблиц .xlsx в этой сборке недоступна; сохраните отчёт как .csv.");
}

#ifdef LITRION_HAVE_XLSX

namespace {

// A cell's text as a workbook may hold it: no control characters, which XML cannot
// carry, and no more than a cell takes.
std::string cellText(const QString& text)
{
    // 32767 characters is the well-known limit of a spreadsheet cell.
    constexpr qsizetype MostCharacters = 32767;
    // Control characters are made visible before the length is checked, so the limit counts the
    // text as it will be stored. Longer text is cut to 32766 characters.
    QString shown = visibleControls(text);
    if (shown.size() > MostCharacters)
        shown.truncate(MostCharacters - 1);
    return shown.toStdString();
}

// The library's failures in words; a workbook is written into a folder of the program's own,
// so only the rarest of them can reach a teacher.
QString workbookFailure(lxw_error error)
{
    switch (error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return QStringLiteral("не хватило памяти");
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE: return QStringLiteral("не удалось записать временный файл таблицы");
    default: break;
    }
    return QStringLiteral("не удалось собрать таблицу (libxlsxwriter, код %1)").arg(static_cast<int>(error));
}

class Workbook {
public:
    Workbook(const QString& made, const QString& path)
        : path_(path)
    {
        // encodeName gives the file name in the local 8-bit encoding that the C library opens it
        // by.
        const QByteArray file = QFile::encodeName(made);
        lxw_workbook_options options{};
        // Kept as a member so that the tmpdir pointer handed to the library stays valid for as
        // long as the workbook is open.
        tmp_ = QFile::encodeName(QDir::tempPath());
        options.tmpdir = tmp_.data();
        book_ = workbook_new_opt(file.constData(), &options);
        if (!book_)
            throw saveFailure(path_, workbookFailure(LXW_ERROR_MEMORY_MALLOC_FAILED));
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;
    // Closes the workbook when close() was never reached, for instance after a throw partway
    // through writing; any error from that close is dropped.
    ~Workbook()
    {
        if (book_)
            workbook_close(book_);
    }

    lxw_workbook* get() const { return book_; }

    // Writes the file; the reason in words when that fails.
    void close()
    {
        const lxw_error error = workbook_close(book_);
        // Cleared before the check so that the destructor does not close the same workbook a
        // second time.
        book_ = nullptr;
        if (error != LXW_NO_ERROR)
            throw saveFailure(path_, workbookFailure(error));
    }

private:
    lxw_workbook* book_ = nullptr;
    QByteArray tmp_;
    QString path_;  // the teacher's file, named in a failure
};

void writeWorkbook(const ClassReport& report, const QString& made, const QString& path)
{
    Workbook book(made, path);
    // Every cell below goes on this one sheet.
    lxw_worksheet* sheet = workbook_add_worksheet(book.get(), "Класс");
    // bold marks the labels above and below the table; head marks the column headings, wrapped and
    // with a line beneath; date shows the report's date alone.
    lxw_format* bold = workbook_add_format(book.get());
    format_set_bold(bold);
    lxw_format* head = workbook_add_format(book.get());
    format_set_bold(head);
    format_set_bottom(head, LXW_BORDER_THIN);
    format_set_text_wrap(head);
    format_set_align(head, LXW_ALIGN_VERTICAL_TOP);
    lxw_format* date = workbook_add_format(book.get());
    format_set_num_format(date, "dd.mm.yyyy");
    format_set_align(date, LXW_ALIGN_LEFT);

    lxw_row_t row = 0;
    // Writes a bold label in the first column and its text in the second, then moves to the next
    // row.
    const auto labelled = [&](const char* label, const QString& text) {
        worksheet_write_string(sheet, row, 0, label, bold);
        worksheet_write_string(sheet, row, 1, cellText(text).c_str(), nullptr);
        ++row;
    };
    labelled("Задание", QFileInfo(report.taskPath).fileName());
    labelled("Условие", report.taskText);
    labelled(report.goalFromTask ? "Цель (из текста задания)" : "Цель", fromBytes(goalText(report.goal)));
    worksheet_write_string(sheet, row, 0, "Дата", bold);
    // The time of day is zero, so the cell holds the date alone, shown as dd.mm.yyyy.
    lxw_datetime when{report.date.year(), report.date.month(), report.date.day(), 0, 0, 0};
    worksheet_write_datetime(sheet, row, 1, &when, date);
    // Leaves one empty row between the heading lines and the table.
    row += 2;

    const QStringList headers = ClassReport::headers();
    // Remembered for repeating the heading on each printed page, for freezing panes and for the
    // filter range.
    const lxw_row_t headRow = row;
    for (qsizetype column = 0; column < headers.size(); ++column)
        worksheet_write_string(sheet, row, static_cast<lxw_col_t>(column), headers[column].toStdString().c_str(), head);
    ++row;
    for (const ClassEntry& entry : report.entries) {
        const QList<QVariant> cells = ClassReport::cells(entry);
        for (qsizetype column = 0; column < cells.size(); ++column) {
            const QVariant& cell = cells[column];
            const auto col = static_cast<lxw_col_t>(column);
            // Null cells are skipped so that they stay truly empty rather than holding an empty
            // string.
            if (cell.isNull())
                continue;
            // Int cells are written as numbers so that they sort and sum numerically. Every other
            // value is written as text through cellText.
            if (cell.typeId() == QMetaType::Int)
                worksheet_write_number(sheet, row, col, cell.toInt(), nullptr);
            else
                worksheet_write_string(sheet, row, col, cellText(cell.toString()).c_str(), nullptr);
        }
        ++row;
    }
    // The last entry row. With no entries it equals headRow.
    const lxw_row_t lastRow = row - 1;
    // One empty row separates the table from the summary.
    ++row;
    labelled("Итого", report.summary());
    if (!report.unsolvable.isEmpty())
        labelled("Задание не решается", report.unsolvable);
    if (report.cancelled)
        labelled("Проверка прервана", QStringLiteral("отмечены не все файлы"));

    // Widths in characters for what the columns usually hold.
    static constexpr double Widths[ClassColumnCount] = {36, 11, 9, 8, 13, 8, 16, 9, 9, 18, 36, 36};
    for (int column = 0; column < ClassColumnCount; ++column)
        worksheet_set_column(sheet, static_cast<lxw_col_t>(column), static_cast<lxw_col_t>(column), Widths[column], nullptr);
    // On paper: across the page, one page wide however long the class.
    worksheet_set_landscape(sheet);
    worksheet_set_paper(sheet, 9);  // A4
    // One page wide and, with 0, any number of pages tall.
    worksheet_fit_to_pages(sheet, 1, 0);
    worksheet_repeat_rows(sheet, headRow, headRow);
    // Freezes the panes below the heading row and right of the pupil column, so both stay in view
    // while scrolling.
    worksheet_freeze_panes(sheet, headRow + 1, 1);
    // A filter is added only when there is at least one entry row below the heading.
    if (lastRow > headRow)
        worksheet_autofilter(sheet, headRow, 0, lastRow, ClassColumnCount - 1);
    // Closed here so that a failed write throws; the destructor would drop the error.
    book.close();
}

} // namespace

void saveClassXlsx(const ClassReport& report, const QString& path)
{
    refuseSavingOverInputs(report, path);
    // The library writes a file of its own by name; the save proper replaces the
    // teacher's file in one step, so a failure leaves the old workbook as it was.
    QTemporaryDir folder;
    // The temporary folder and the workbook in it are removed when the folder object goes out of
    // scope.
    if (!folder.isValid())
        throw saveFailure(path, QStringLiteral("не удалось создать временную папку для таблицы"));
    const QString made = folder.filePath(QStringLiteral("report.xlsx"));
    writeWorkbook(report, made, path);
    // The whole workbook is read back from the temporary folder and replaces the teacher's file in
    // one write.
    writeFileAtomically(path, readWholeFile(made));
}

#else

void saveClassXlsx(const ClassReport&, const QString&)
{
    throw FileError(xlsxUnavailableText().toStdString());
}

#endif

namespace {

// The table's columns on paper: the error and the note share the last.
struct PaperColumn {
    // Heading shown above this column.
    QString title;
    // Fraction of the page width. The eight shares in saveClassPdf add up to 1.0.
    qreal share;
};

// Text for paper column 0 to 7, in the order of the columns in saveClassPdf. Column 0 is the
// pupil's name without folder or extension. Column 6 joins the end state and what is still needed,
// as "end (ещё still)". Any other index falls through to the combined error and note column.
QString paperCell(const ClassEntry& entry, int column)
{
    switch (column) {
    case 0: return visibleControls(entry.name());
    case 1: return ClassReport::cell(entry, ClassColumn::Verdict).toString();
    case 2: return ClassReport::cell(entry, ClassColumn::GoalLine).toString();
    case 3: return ClassReport::cell(entry, ClassColumn::Moves).toString();
    case 4: return ClassReport::cell(entry, ClassColumn::Fewest).toString();
    case 5: return ClassReport::cell(entry, ClassColumn::Extra).toString();
    case 6: {
        const QString end = ClassReport::cell(entry, ClassColumn::End).toString();
        const QString still = ClassReport::cell(entry, ClassColumn::StillNeeded).toString();
        return still.isEmpty() ? end : end + QStringLiteral(" (ещё %1)").arg(still);
    }
    default: break;
    }
    // A solved work's line after the goal is told by its note alone.
    if (entry.marked() && entry.row.verdict == GradeRow::Verdict::Solved)
        return visibleControls(ClassReport::cell(entry, ClassColumn::Note).toString());
    QStringList parts;
    const QString line = ClassReport::cell(entry, ClassColumn::ErrorLine).toString();
    const QString text = ClassReport::cell(entry, ClassColumn::ErrorText).toString();
    if (!line.isEmpty())
        parts << QStringLiteral("строка %1 «%2»").arg(line, text);
    for (ClassColumn column : {ClassColumn::Reason, ClassColumn::Note})
        if (const QString part = ClassReport::cell(entry, column).toString(); !part.isEmpty())
            parts << part;
    return visibleControls(parts.join(QStringLiteral("; ")));
}

} // namespace

void saveClassPdf(const ClassReport& report, const QString& path)
{
    refuseSavingOverInputs(report, path);
    // Shares: 0.18 + 0.09 + 0.09 + 0.06 + 0.11 + 0.07 + 0.13 + 0.27 = 1.0 of the page width.
    const std::vector<PaperColumn> columns{{ClassReport::header(ClassColumn::Pupil), 0.18},
        {ClassReport::header(ClassColumn::Verdict), 0.09}, {ClassReport::header(ClassColumn::GoalLine), 0.09},
        {ClassReport::header(ClassColumn::Moves), 0.06}, {ClassReport::header(ClassColumn::Fewest), 0.11},
        {ClassReport::header(ClassColumn::Extra), 0.07}, {ClassReport::header(ClassColumn::End), 0.13},
        {QStringLiteral("Ошибка, замечание"), 0.27}};
    // Across the page: a table of eight columns reads without words broken in two.
    PdfPages pages(path, QStringLiteral("Отчёт по классу"), QPageLayout::Landscape);
    QPainter& painter = pages.painter();
    const QRectF page = pages.area();
    // Taken while the painter still holds the 10-point body font, so every row and line below is
    // measured in it.
    const QFontMetricsF metrics(painter.font(), painter.device());
    const qreal line = metrics.lineSpacing();

    qreal y = page.top();
    QFont title = painter.font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.3);
    painter.setFont(title);
    // The task line is drawn at 1.3 times the body size in bold; the lines after it go back to the
    // body font.
    y = pages.paragraph(visibleControls(report.taskLine()), y);
    painter.setFont(pages.bodyFont());
    y = pages.paragraph(report.goalLine(), y);
    y = pages.paragraph(QStringLiteral("Дата: %1").arg(report.date.toString(QStringLiteral("dd.MM.yyyy"))), y);
    if (!report.unsolvable.isEmpty())
        y = pages.paragraph(report.unsolvableSentence(), y);
    // Half a line of space before the table.
    y += line / 2;

    // A column's left edge is the sum of the earlier shares. For example, column 2 starts 0.18 +
    // 0.09 = 0.27 of the width from the left margin.
    const auto columnRect = [&](std::size_t k, qreal top, qreal height) {
        qreal left = page.left();
        for (std::size_t i = 0; i < k; ++i)
            left += columns[i].share * page.width();
        return QRectF(left, top, columns[k].share * page.width(), height);
    };
    const qreal pad = metrics.averageCharWidth() / 2;
    // A row's height is that of its tallest cell wrapped inside its column less the padding on
    // each side, at least one line, plus the padding.
    const auto rowHeight = [&](const QStringList& cells) {
        qreal height = line;
        for (std::size_t k = 0; k < columns.size(); ++k)
            height = std::max(height, metrics.boundingRect(columnRect(k, 0, 1e6).adjusted(pad, 0, -pad, 0),
                                          Qt::TextWordWrap, cells[static_cast<int>(k)]).height());
        return height + pad;
    };
    // Draws each cell inside its padded column rect and a light-grey rule under the row. When the
    // colour is valid, it also draws a strip 0.6 pad wide in the left margin. Pen and font are
    // restored afterwards, so text drawn later is black body text.
    const auto drawRow = [&](const QStringList& cells, qreal top, qreal height, bool bold, const QColor& mark) {
        QFont font = pages.bodyFont();
        font.setBold(bold);
        painter.setFont(font);
        if (mark.isValid())
            painter.fillRect(QRectF(page.left() - pad, top, pad * 0.6, height), mark);  // in the margin
        for (std::size_t k = 0; k < columns.size(); ++k)
            painter.drawText(columnRect(k, top, height).adjusted(pad, pad / 2, -pad, 0),
                Qt::TextWordWrap, cells[static_cast<int>(k)]);
        painter.setPen(QPen(Qt::lightGray, 0));
        painter.drawLine(QPointF(page.left(), top + height), QPointF(page.right(), top + height));
        painter.setPen(Qt::black);
        painter.setFont(pages.bodyFont());
    };
    QStringList head;
    for (const PaperColumn& column : columns)
        head << column.title;
    // Captures y by reference: the heading is drawn at the current y and moves it down.
    const auto drawHead = [&] {
        const qreal height = rowHeight(head);
        drawRow(head, y, height, true, {});
        y += height;
    };
    drawHead();
    for (const ClassEntry& entry : report.entries) {
        QStringList cells;
        for (std::size_t k = 0; k < columns.size(); ++k)
            cells << paperCell(entry, static_cast<int>(k));
        const qreal height = rowHeight(cells);
        // A row that would cross the bottom starts a new page, and the heading is drawn again at
        // its top.
        if (y + height > page.bottom()) {
            y = pages.newPage();
            drawHead();
        }
        drawRow(cells, y, height, false, verdictColor(entry));
        y += height;
    }
    y += line / 2;
    // Keeps the summary's first line off the very bottom of a page.
    if (y + line > page.bottom())
        y = pages.newPage();
    y = pages.paragraph(report.summary(), y);
    if (report.cancelled)
        y = pages.paragraph(QStringLiteral("Проверка прервана: отмечены не все файлы."), y);

    // Only marked entries that are not unreadable folders are counted; the split below takes the
    // same entries.
    std::size_t pupils = 0;
    for (const ClassEntry& entry : report.entries)
        pupils += entry.marked() && !entry.unreadableFolder;
    if (pupils > 0) {
        // The picture keeps a readable line for every pupil, on pages of its own when long.
        const qreal height = classPictureHeight(pupils, line);
        y += line;
        // A picture taller than a page asks for at most a page's room before the page is turned.
        if (y + std::min(height, page.height()) > page.bottom())
            y = pages.newPage();
        // The whole picture fits in the room left, so it is drawn in one piece.
        if (height <= page.bottom() - y) {
            paintClassPicture(painter, QRectF(page.left(), y, page.width(), height), report);
        } else {
            // Too many pupils for a page: the picture in pieces, a page's worth of pupils each.
            const std::size_t perPage = std::max<std::size_t>(1, static_cast<std::size_t>(page.height() / (line * 1.6)) - 2);
            // A copy keeps the task, goal and date of the report; only its entries are replaced
            // with each piece's pupils.
            ClassReport part = report;
            part.entries.clear();
            std::size_t taken = 0;
            for (const ClassEntry& entry : report.entries) {
                if (!entry.marked() || entry.unreadableFolder)
                    continue;
                part.entries.push_back(entry);
                // A piece is painted after every perPage pupils and after the last one. A new page
                // follows only when pupils remain.
                if (++taken % perPage == 0 || taken == pupils) {
                    paintClassPicture(painter, QRectF(page.left(), y, page.width(),
                                                  classPictureHeight(part.entries.size(), line)), part);
                    part.entries.clear();
                    if (taken < pupils)
                        y = pages.newPage();
                }
            }
        }
    }
    // finish ends the painting, and the bytes replace the file in one write.
    writeFileAtomically(path, pages.finish());
}

} // namespace litrion
