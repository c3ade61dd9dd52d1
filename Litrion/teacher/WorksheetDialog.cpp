/*
 * A window where the teacher sets the size and limits of a worksheet, has the set made by a
 * background request and then written to a folder. make reads the fields through options, checks
 * them and the folder, and starts the LatestRequest. When the result is delivered, finish writes
 * the files on the window's thread and reports what was written or why it was not. showRunning
 * follows each change of the request's state, so the progress bar and «Отмена» show only while the
 * set is being made, and «Составить» is disabled then.
 */
#include "WorksheetDialog.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include "Bytes.h"
#include "FileIO.h"
#include "InFront.h"
#include "NativePath.h"
#include "UserDialogs.h"
#include "WorksheetFiles.h"

namespace {

// The object name lets the box be found by name. Its range is the only bound options() can return
// for that field.
QSpinBox* spinBox(QWidget* parent, const char* name, int from, int to)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(from, to);
    return box;
}

// "от [4] до [8]"
QHBoxLayout* range(QWidget* parent, QSpinBox* from, QSpinBox* to, const QString& unit = {})
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("от"), parent));
    row->addWidget(from);
    row->addWidget(new QLabel(QStringLiteral("до"), parent));
    row->addWidget(to);
    if (!unit.isEmpty())
        row->addWidget(new QLabel(unit, parent));
    // The stretch keeps the boxes at their natural width on the left instead of spreading them
    // across the row.
    row->addStretch(1);
    return row;
}

} // namespace

// The spin-box ranges are the only limits the fields themselves enforce; whether each minimum is
// at or below its maximum is left to worksheetOptionsProblem in make. request_ gets the text it
// reports when making runs out of memory.
WorksheetDialog::WorksheetDialog(UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , dialogs_(dialogs)
    , count_(spinBox(this, "WorksheetCount", 1, 200))
    , minFewest_(spinBox(this, "WorksheetMinFewest", 1, 60))
    , maxFewest_(spinBox(this, "WorksheetMaxFewest", 1, 60))
    , minVessels_(spinBox(this, "WorksheetMinVessels", 2, 3))
    , maxVessels_(spinBox(this, "WorksheetMaxVessels", 2, 3))
    , minCapacity_(spinBox(this, "WorksheetMinCapacity", 1, 999))
    , maxCapacity_(spinBox(this, "WorksheetMaxCapacity", 1, 999))
    , seed_(new QLineEdit(this))
    , folder_(new QLineEdit(this))
    , result_(new QLabel(this))
    , progress_(new QProgressBar(this))
    , make_(new QPushButton(QStringLiteral("Составить"), this))
    , cancel_(new QPushButton(QStringLiteral("Отмена"), this))
    , request_(QStringLiteral("Не хватило памяти, чтобы составить сборник."))
{
    setObjectName(QStringLiteral("WorksheetDialog"));
    setWindowTitle(QStringLiteral("Сборник задач"));
    seed_->setObjectName(QStringLiteral("WorksheetSeed"));
    // At most 19 digits, so any accepted text fits toULongLong: nineteen nines is still below
    // 2^64.
    seed_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,19}")), seed_));
    folder_->setObjectName(QStringLiteral("WorksheetFolder"));
    result_->setObjectName(QStringLiteral("WorksheetResult"));
    // Plain text, so file names containing < or & are shown as written.
    result_->setTextFormat(Qt::PlainText);
    result_->setWordWrap(true);
    result_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A 0–0 range turns the bar into an endless busy indicator, because no progress count is shown
    // here.
    progress_->setRange(0, 0);
    make_->setObjectName(QStringLiteral("MakeWorksheetButton"));
    cancel_->setObjectName(QStringLiteral("CancelWorksheetButton"));

    auto* browse = new QPushButton(QStringLiteral("Папка…"), this);
    browse->setObjectName(QStringLiteral("WorksheetFolderButton"));
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folder_, 1);
    folderRow->addWidget(browse);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Задач:"), count_);
    form->addRow(QStringLiteral("Наименьшее число ходов:"), range(this, minFewest_, maxFewest_));
    form->addRow(QStringLiteral("Сосудов:"), range(this, minVessels_, maxVessels_));
    form->addRow(QStringLiteral("Вместимость сосудов:"), range(this, minCapacity_, maxCapacity_, QStringLiteral("л")));
    form->addRow(QStringLiteral("Зерно (тот же набор при том же числе):"), seed_);
    form->addRow(QStringLiteral("Папка для файлов:"), folderRow);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(progress_, 1);
    buttons->addWidget(cancel_);
    buttons->addWidget(make_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(result_, 1);
    layout->addLayout(buttons);
    resize(560, 360);

    // The fields start from WorksheetOptions' default values.
    setOptions(litrion::WorksheetOptions());
    connect(browse, &QPushButton::clicked, this, &WorksheetDialog::chooseFolder);
    connect(make_, &QPushButton::clicked, this, &WorksheetDialog::make);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        request_.cancel();
        result_->setText(QStringLiteral("Составление отменено."));
        showRunning();
    });
    // The text is the request's own failure message, such as the out-of-memory text given above.
    connect(&request_, &LatestRequest::failed, this, [this](const QString& text) {
        result_->setText(text);
        showRunning();
    });
    showRunning();
}

void WorksheetDialog::open()
{
    bringForward(*this);
}

litrion::WorksheetOptions WorksheetDialog::options() const
{
    litrion::WorksheetOptions options;
    options.count = count_->value();
    options.minFewest = minFewest_->value();
    options.maxFewest = maxFewest_->value();
    options.minVessels = minVessels_->value();
    options.maxVessels = maxVessels_->value();
    options.minCapacity = minCapacity_->value();
    options.maxCapacity = maxCapacity_->value();
    // An empty seed field gives 0, since toULongLong returns 0 when it cannot convert; the
    // validator keeps any non-digit text out.
    options.seed = seed_->text().toULongLong();
    return options;
}

void WorksheetDialog::setOptions(const litrion::WorksheetOptions& options)
{
    count_->setValue(options.count);
    minFewest_->setValue(options.minFewest);
    maxFewest_->setValue(options.maxFewest);
    minVessels_->setValue(options.minVessels);
    maxVessels_->setValue(options.maxVessels);
    minCapacity_->setValue(options.minCapacity);
    maxCapacity_->setValue(options.maxCapacity);
    seed_->setText(QString::number(options.seed));
}

void WorksheetDialog::setFolder(const QString& folder)
{
    folder_->setText(folder);
}

void WorksheetDialog::chooseFolder()
{
    // The folder dialog starts at the folder typed in the field. Cancelling the dialog leaves the
    // field unchanged.
    FileDialogRequest request{QStringLiteral("WorksheetFolderDialog"), {}, folder_->text(), false};
    request.pick = FileDialogRequest::Pick::Folder;
    if (const std::optional<QString> chosen = dialogs_.chooseFile(this, request))
        folder_->setText(*chosen);
}

void WorksheetDialog::make()
{
    const litrion::WorksheetOptions wanted = options();
    // The checks come before anything is cleared, so a refused request keeps the previous result
    // text and file list.
    if (const std::string problem = litrion::worksheetOptionsProblem(wanted); !problem.empty()) {
        dialogs_.showMessage(this, fromBytes(problem));
        return;
    }
    const QString folder = folder_->text().trimmed();
    if (folder.isEmpty()) {
        dialogs_.showMessage(this, QStringLiteral("Укажите папку, в которую записать сборник."));
        return;
    }
    // Cleared at the start, so written() reads empty while a new set is being made, not the old
    // list.
    written_.clear();
    result_->setText(QStringLiteral("Составляю задачи…"));
    // The work captures only the options by value, because it runs beside the window and must not
    // touch the widgets. The ticket's cancel flag lets makeWorksheet stop early.
    auto work = [wanted](LatestRequest::Ticket& ticket) {
        return std::make_shared<const litrion::Worksheet>(litrion::makeWorksheet(wanted, &ticket.cancel));
    };
    // The folder is captured trimmed at the time of the click, so editing the field while the set
    // is made does not change where it goes.
    request_.start(work, [this, folder](const std::shared_ptr<const litrion::Worksheet>& sheet) {
        finish(sheet, folder);
    });
    showRunning();
}

// The pages are drawn here, on the window's thread, where the fonts are.
void WorksheetDialog::finish(const std::shared_ptr<const litrion::Worksheet>& sheet, const QString& folder)
{
    showRunning();
    QString text;
    try {
        // Only FileError is caught here and shown in place of the list; any other exception passes
        // on.
        written_ = litrion::saveWorksheet(*sheet, absolutePath(folder));
        QStringList names;
        for (const QString& path : written_)
            names << readablePath(QFileInfo(path).fileName());
        // The count is of tasks, not files: 5 tasks written to several files still reads «Записано
        // задач: 5», followed by the folder and the file names joined by commas.
        text = QStringLiteral("Записано задач: %1, в папку «%2»:\n%3")
                   .arg(sheet->tasks.size())
                   .arg(readablePath(absolutePath(folder)), names.join(QStringLiteral(", ")));
    } catch (const FileError& error) {
        text = fromBytes(error.what());
    }
    // A non-empty shortfall from the maker is put above the result, above a save error too.
    if (!sheet->shortfall.empty())
        text = fromBytes(sheet->shortfall) + QLatin1Char('\n') + text;
    result_->setText(text);
}

void WorksheetDialog::showRunning()
{
    const bool running = request_.running();
    progress_->setVisible(running);
    cancel_->setVisible(running);
    make_->setEnabled(!running);
}
