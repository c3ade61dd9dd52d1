/*
 * Lets a teacher choose a task file, its goal and a set of pupils' works, grades them in the
 * background and shows the result as a sortable table, a picture of the class and a summary, with
 * export to xlsx, csv or pdf. Each change of task, goal or works ends in startGrading, which
 * copies the inputs into a LatestRequest job; the job's GradedClass, holding the report and the
 * states of a shortest solution, arrives in finishGrading and is shared by the table model and the
 * picture. showProgress and showSummary derive the visible controls from the request's state and
 * graded_, so they are called after each change of either. Rows of the sorted table lead back to
 * report entries through entryAt, and openable ones are announced with workChosen.
 */
#include "ClassCheckWindow.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

#include "Bytes.h"
#include "ClassPicture.h"
#include "ClassTableModel.h"
#include "ElidedLabel.h"
#include "FileDialog.h"
#include "FileIO.h"
#include "FileKind.h"
#include "GoalAdvice.h"
#include "GoalWording.h"
#include "Grade.h"
#include "TaskReading.h"
#include "InFront.h"
#include "NativePath.h"
#include "Operation.h"
#include "ReportFiles.h"
#include "Solver.h"
#include "TaskFileReason.h"
#include "TextEncoding.h"
#include "UserDialogs.h"
#include "UserTexts.h"
#include "WindowRead.h"

using litrion::ClassReport;

namespace {

// Progress is reported in thousandths of the works: 3 of 8 done gives 375.
constexpr int ProgressSteps = 1000;
constexpr int MaxPupilWidth = 260;
// Solutions longer than this many moves are not kept, and shortestStates returns no states for
// them.
constexpr std::uint64_t MaxGuideMoves = 5'000;

// The values index the table in saveKind, so their order must match its rows.
enum SaveFormat { Xlsx, Csv, Pdf };

struct SaveKind {
    QString caption;
    QString filter;
    QString extension;
};

const SaveKind& saveKind(int format)
{
    // One row per SaveFormat, in the same order: button caption, dialog filter and file extension.
    static const SaveKind kinds[] = {
        {QStringLiteral("Сохранить .xlsx…"), QStringLiteral("Книга Excel|*.xlsx"), QStringLiteral("xlsx")},
        {QStringLiteral("Сохранить .csv…"), QStringLiteral("Таблица CSV|*.csv"), QStringLiteral("csv")},
        {QStringLiteral("Сохранить .pdf…"), QStringLiteral("Документ PDF|*.pdf"), QStringLiteral("pdf")},
    };
    return kinds[format];
}

// The states a shortest solution passes through, the start first.
std::vector<litrion::Amounts> shortestStates(const litrion::TaskFile& task, const litrion::SolverGoal& goal,
    const std::atomic<bool>* cancel)
{
    litrion::SolverOptions options;
    options.cancel = cancel;
    // The map draws the way state by state: one too long to draw is left out.
    options.heldMoves = MaxGuideMoves;
    litrion::TBuckets at = litrion::taskStart(task);
    const litrion::SolveResult way = litrion::Solver(options).solve(at, goal);
    std::vector<litrion::Amounts> states;
    // An unsolved result, or one with a nonzero beyond, gives an empty list.
    if (!way.solved() || way.beyond > 0)
        return states;
    // A way of n operations passes through n + 1 states, the start included; three operations give
    // four states.
    states.reserve(way.ops.size() + 1);
    states.push_back(litrion::waterOf(at));
    for (const litrion::Operation op : way.ops) {
        // Each operation changes at in place, and the state after it is recorded.
        litrion::applyOperation(at, op);
        states.push_back(litrion::waterOf(at));
    }
    return states;
}

// The class's picture, as tall as its pupils need, in a scroll area of the window.
class ClassPictureView : public QWidget {
public:
    explicit ClassPictureView(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("ClassPicture"));
        setAccessibleName(QStringLiteral("Рисунок класса"));
    }

    void setReport(std::shared_ptr<const ClassReport> report)
    {
        report_ = std::move(report);
        // updateGeometry lets the scroll area pick up the new height, which depends on the number
        // of pupils.
        updateGeometry();
        update();
    }

    QSize sizeHint() const override
    {
        const std::size_t pupils = report_ ? report_->entries.size() : 0;
        // Fixed width; the height grows with the pupil count and the font's line height through
        // classPictureHeight.
        return {320, static_cast<int>(litrion::classPictureHeight(pupils, fontMetrics().height()))};
    }
    // The minimum height equals the hint, so the resizable scroll area scrolls a tall class
    // instead of squashing it.
    QSize minimumSizeHint() const override { return {200, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The background is filled even without a report, so a cleared report leaves an empty
        // picture.
        painter.fillRect(rect(), palette().base());
        if (report_)
            litrion::paintClassPicture(painter, QRectF(rect()), *report_);
    }

private:
    std::shared_ptr<const ClassReport> report_;
};

} // namespace

ClassCheckWindow::ClassCheckWindow(UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , dialogs_(dialogs)
    , request_(QStringLiteral("Не хватило памяти, чтобы проверить работы."))
    , taskLabel_(new ElidedLabel(this))
    , goalLabel_(new QLabel(this))
    , worksLabel_(new ElidedLabel(this))
    , summary_(new QLabel(this))
    , progress_(new QProgressBar(this))
    , cancel_(new QPushButton(QStringLiteral("Отмена"), this))
    , regrade_(new QPushButton(QStringLiteral("Проверить снова"), this))
    , model_(new ClassTableModel(this))
    , sorted_(new ClassSortModel(this))
    , table_(new QTableView(this))
    , picture_(new ClassPictureView(this))
{
    setObjectName(QStringLiteral("ClassCheckWindow"));
    setWindowTitle(QStringLiteral("Проверка работ"));
    setAcceptDrops(true);
    taskLabel_->setObjectName(QStringLiteral("ClassTaskLabel"));
    goalLabel_->setObjectName(QStringLiteral("ClassGoalLabel"));
    goalLabel_->setTextFormat(Qt::PlainText);
    worksLabel_->setObjectName(QStringLiteral("ClassWorksLabel"));
    summary_->setObjectName(QStringLiteral("ClassSummary"));
    summary_->setTextFormat(Qt::PlainText);
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    progress_->setObjectName(QStringLiteral("ClassProgress"));
    progress_->setRange(0, ProgressSteps);
    cancel_->setObjectName(QStringLiteral("CancelGradingButton"));
    regrade_->setObjectName(QStringLiteral("RegradeButton"));

    // Makes a named push button whose clicks call the given member slot.
    const auto button = [this](const QString& text, const char* name, void (ClassCheckWindow::*slot)()) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    // Three rows: the task with its two choice buttons, the goal text spanning the columns to the
    // right, then the works with their two choice buttons; the path column takes the spare width.
    auto* files = new QGridLayout;
    files->addWidget(new QLabel(QStringLiteral("Задание:"), this), 0, 0);
    files->addWidget(taskLabel_, 0, 1);
    files->addWidget(button(QStringLiteral("Задание…"), "ChooseClassTaskButton", &ClassCheckWindow::chooseTask), 0, 2);
    files->addWidget(button(QStringLiteral("Цель…"), "ChooseClassGoalButton", &ClassCheckWindow::chooseGoal), 0, 3);
    files->addWidget(goalLabel_, 1, 1, 1, 3);
    files->addWidget(new QLabel(QStringLiteral("Работы:"), this), 2, 0);
    files->addWidget(worksLabel_, 2, 1);
    files->addWidget(button(QStringLiteral("Папка…"), "ChooseClassFolderButton", &ClassCheckWindow::chooseFolder), 2, 2);
    files->addWidget(button(QStringLiteral("Файлы…"), "ChooseClassFilesButton", &ClassCheckWindow::chooseFiles), 2, 3);
    files->setColumnStretch(1, 1);

    // The table shows the model through the sorting proxy, sorted by the model's SortRole values,
    // so rows of the view and entries of the report can differ in order.
    sorted_->setSourceModel(model_);
    sorted_->setSortRole(ClassTableModel::SortRole);
    table_->setObjectName(QStringLiteral("ClassTable"));
    table_->setAccessibleName(QStringLiteral("Работы класса"));
    table_->setModel(sorted_);
    table_->setSortingEnabled(true);
    // Column -1 keeps the model's own order until the teacher clicks a header.
    table_->sortByColumn(-1, Qt::AscendingOrder);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    // A long folder gives way to the pupil's name at the end of the path.
    table_->setTextElideMode(Qt::ElideLeft);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table_->horizontalHeader()->setStretchLastSection(true);
    // The filter lets plain Enter in the table open the current work.
    table_->installEventFilter(this);
    connect(table_, &QTableView::doubleClicked, this, [this](const QModelIndex&) { openCurrent(); });

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ClassPictureArea"));
    scroll->setWidget(picture_);
    scroll->setWidgetResizable(true);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(table_);
    splitter->addWidget(scroll);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);

    auto* running = new QHBoxLayout;
    running->addWidget(progress_, 1);
    running->addWidget(cancel_);
    running->addWidget(regrade_, 0, Qt::AlignRight);
    auto* saves = new QHBoxLayout;
    auto* hint = new QLabel(QStringLiteral("Двойной щелчок или Enter — работа ученика в тренажёре; "
                                           "Ctrl+PgDown и Ctrl+PgUp — следующая и предыдущая."), this);
    hint->setWordWrap(true);
    saves->addWidget(hint, 1);
    // One button per format; the object name carries the upper-cased extension, for instance
    // SaveClassXLSXButton, and the captured format picks the writer in save.
    for (int format : {Xlsx, Csv, Pdf}) {
        auto* save = new QPushButton(saveKind(format).caption, this);
        save->setObjectName(QStringLiteral("SaveClass%1Button").arg(saveKind(format).extension.toUpper()));
        connect(save, &QPushButton::clicked, this, [this, format] { this->save(format); });
        saves->addWidget(save);
        // Kept so showProgress can enable them only when there are results and no grading runs.
        saveButtons_.push_back(save);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(files);
    layout->addLayout(running);
    layout->addWidget(splitter, 1);
    layout->addWidget(summary_);
    layout->addLayout(saves);
    resize(1100, 640);

    connect(cancel_, &QPushButton::clicked, this, &ClassCheckWindow::cancelGrading);
    connect(regrade_, &QPushButton::clicked, this, &ClassCheckWindow::regrade);
    connect(&request_, &LatestRequest::progressed, this, &ClassCheckWindow::showProgress);
    // A failed run hides the progress bar before the message is shown.
    connect(&request_, &LatestRequest::failed, this, [this](const QString& text) {
        showProgress();
        showMessage(text);
    });
    // Brings the labels, summary and buttons into their empty state.
    showTaskLines();
    showSummary();
    showProgress();
}

ClassCheckWindow::~ClassCheckWindow() = default;

void ClassCheckWindow::open()
{
    bringForward(*this);
}

void ClassCheckWindow::showMessage(const QString& text)
{
    dialogs_.showMessage(this, text);
}

// ---- What is marked -----------------------------------------------------------------

bool ClassCheckWindow::setTask(const QString& path)
{
    std::optional<litrion::TaskFile> read;
    try {
        // readForWindow can give an empty optional instead of throwing; that case ends without a
        // message of its own.
        read = readForWindow<litrion::TaskFile>(
            absolutePath(path), this, [](const std::string& bytes) { return litrion::readTask(bytes); });
    } catch (const FileError& error) {
        showMessage(fromBytes(error.what()));
        return false;
    }
    if (!read)
        return false;
    // A task that was read but not accepted is reported with its path and reason, and the previous
    // task stays in place.
    if (!read->ok()) {
        showMessage(fromBytes(litrion::FileErrorText) + absolutePath(path) + QLatin1Char('\n')
            + fromBytes(litrion::taskFileReason(*read)));
        return false;
    }
    // Only a task that read well cancels grading and drops the old goal and results, which belong
    // to the previous task.
    request_.cancel();
    taskPath_ = absolutePath(path);
    task_ = std::move(read);
    goal_.reset();
    goalFromTask_ = false;
    graded_.reset();
    model_->setReport(nullptr);
    static_cast<ClassPictureView*>(picture_)->setReport(nullptr);
    // Read as the trainer and litrion-tool read it: with the task's vessels, sizes and rules.
    if (const litrion::TaskReading reading = litrion::readTaskText(task_->Text, task_->Capacities); reading.goal) {
        goal_ = reading.goal;
        goalFromTask_ = true;
    }
    showTaskLines();
    // Without a goal the teacher is asked for one; grading starts only once a goal exists.
    if (!goal_)
        chooseGoal();
    startGrading();
    // The result tells dropFiles whether the works dropped with the task may be applied.
    return goal_.has_value();
}

void ClassCheckWindow::setGoal(const litrion::SolverGoal& goal)
{
    goal_ = goal;
    // A goal set here is the teacher's, so the goal label no longer says it comes from the task
    // text.
    goalFromTask_ = false;
    showTaskLines();
    startGrading();
}

void ClassCheckWindow::setWorks(const QStringList& paths)
{
    // The list is replaced, not extended, and stored as absolute paths.
    works_.clear();
    for (const QString& path : paths)
        works_ << absolutePath(path);
    showTaskLines();
    startGrading();
}

void ClassCheckWindow::regrade()
{
    startGrading();
}

void ClassCheckWindow::chooseTask()
{
    // The dialog opens at the current task path.
    const std::optional<QString> chosen = dialogs_.chooseFile(
        this, {QStringLiteral("ClassTaskDialog"), dialogFilter(FileKind::Task), taskPath_, false});
    if (chosen)
        setTask(*chosen);
}

void ClassCheckWindow::chooseFolder()
{
    // The dialog starts at the first work path, empty when none is chosen; the chosen folder
    // becomes the single work path.
    FileDialogRequest request{QStringLiteral("ClassFolderDialog"), {}, works_.value(0), false};
    request.pick = FileDialogRequest::Pick::Folder;
    if (const std::optional<QString> chosen = dialogs_.chooseFile(this, request))
        setWorks({*chosen});
}

void ClassCheckWindow::chooseFiles()
{
    FileDialogRequest request{QStringLiteral("ClassFilesDialog"), dialogFilter(FileKind::Algorithm), {}, false};
    request.pick = FileDialogRequest::Pick::Files;
    // An empty selection is ignored, so the previous works stay.
    if (const std::optional<QStringList> chosen = dialogs_.chooseFiles(this, request); chosen && !chosen->isEmpty())
        setWorks(*chosen);
}

void ClassCheckWindow::chooseGoal()
{
    if (!task_) {
        showMessage(QStringLiteral("Сначала выберите задание."));
        return;
    }
    const litrion::Amounts capacities = task_->Capacities;
    // The dialog proposes the current goal, or, when none exists, one made from the task text.
    const litrion::SolverGoal proposal = goal_.value_or(litrion::proposedGoal(task_->Text, capacities));
    const UserDialogs::GoalAnswer answer = dialogs_.askGoal(this, proposal, capacities);
    // Only an answer whose outer and inner values are both present sets the goal.
    if (answer && *answer)
        setGoal(**answer);
}

void ClassCheckWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Any drag carrying URLs is accepted on entering; dropFiles sorts them out on the drop.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void ClassCheckWindow::dropEvent(QDropEvent* event)
{
    if (dropFiles(event->mimeData()->urls()))
        event->acceptProposedAction();
}

// Non-local URLs are skipped. A task-kind file that is not a folder becomes the task, the last one
// winning; everything else, folders included, is taken as works. Returns false when nothing usable
// was dropped, so the drop is refused. When the task cannot be set, the drop still counts as
// handled but the works are not applied.
bool ClassCheckWindow::dropFiles(const QList<QUrl>& urls)
{
    QString task;
    QStringList works;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        if (fileKindOf(path) == FileKind::Task && !QFileInfo(path).isDir())
            task = path;
        else
            works << path;
    }
    if (task.isEmpty() && works.isEmpty())
        return false;
    if (!task.isEmpty() && !setTask(task))
        return true;
    if (!works.isEmpty())
        setWorks(works);
    return true;
}

// ---- Marking --------------------------------------------------------------------------

void ClassCheckWindow::startGrading()
{
    // Until task, goal and works are all known, only the summary's prompt is refreshed.
    if (!task_ || !goal_ || works_.isEmpty()) {
        showSummary();
        return;
    }
    // Everything is copied into the job, so later changes in the window cannot touch a running
    // grading.
    auto work = [taskPath = taskPath_, task = *task_, goal = *goal_, fromTask = goalFromTask_, works = works_](
                    LatestRequest::Ticket& ticket) {
        auto graded = std::make_shared<GradedClass>();
        graded->report = litrion::gradeClass(taskPath, task, goal, fromTask, works,
            [&ticket](std::size_t done, std::size_t total) {
                // Scales done of total to ProgressSteps, with an empty class giving 0; returning
                // false asks gradeClass to stop once cancellation is requested.
                ticket.done = total == 0 ? 0 : done * ProgressSteps / total;
                return !ticket.cancel.load();
            }, &ticket.cancel);
        // Computed after the grading, under the same cancel flag.
        graded->shortest = shortestStates(task, goal, &ticket.cancel);
        return std::shared_ptr<const GradedClass>(std::move(graded));
    };
    // ProgressSteps is passed as the full scale of the progress bar.
    request_.start(work, [this](std::shared_ptr<const GradedClass> graded) { finishGrading(std::move(graded)); },
        ProgressSteps);
    showProgress();
    showSummary();
}

void ClassCheckWindow::finishGrading(std::shared_ptr<const GradedClass> graded)
{
    graded_ = std::move(graded);
    // This pointer shares ownership with graded_, so the report stays alive while the model or
    // picture hold it, even after graded_ is replaced.
    auto report = std::shared_ptr<const ClassReport>(graded_, &graded_->report);
    model_->setReport(report);
    static_cast<ClassPictureView*>(picture_)->setReport(report);
    // Columns are fitted to their contents, then the pupil column is capped at MaxPupilWidth so
    // long paths do not crowd out the marks.
    table_->resizeColumnsToContents();
    table_->setColumnWidth(0, std::min(table_->columnWidth(0), MaxPupilWidth));
    if (model_->rowCount() > 0) {
        table_->selectRow(0);
        // Enter then opens the first pupil's work at once.
        table_->setFocus();
    }
    showProgress();
    showSummary();
}

void ClassCheckWindow::cancelGrading()
{
    // Results of the run before are kept in graded_.
    request_.cancel();
    showProgress();
    // The marks of the run before stay, and say so.
    summary_->setText(graded_ ? QStringLiteral("Проверка отменена; показаны итоги прежней проверки.")
                              : QStringLiteral("Проверка отменена."));
}

void ClassCheckWindow::showProgress()
{
    const std::optional<LatestRequest::Progress> progress = request_.progress();
    // The progress bar and Cancel show only while a run is going; Regrade and the save buttons
    // need finished results and no running job.
    progress_->setVisible(progress.has_value());
    cancel_->setVisible(progress.has_value());
    regrade_->setVisible(!progress && graded_ != nullptr);
    if (progress)
        progress_->setValue(static_cast<int>(progress->done));
    for (QPushButton* save : saveButtons_)
        save->setEnabled(!progress && graded_ != nullptr);
}

void ClassCheckWindow::showTaskLines()
{
    // Without a task the goal line is empty; with a task but no goal it asks for one; otherwise it
    // gives the goal, saying when it comes from the task text.
    taskLabel_->setText(task_ ? readablePath(taskPath_) + QStringLiteral(" — ") + fromBytes(litrion::readableText(task_->Text))
                              : QStringLiteral("не выбрано"));
    if (!task_)
        goalLabel_->setText(QString());
    else if (!goal_)
        goalLabel_->setText(QStringLiteral("Цель в тексте задания не прочитана: задайте её кнопкой «Цель…»."));
    else
        goalLabel_->setText((goalFromTask_ ? QStringLiteral("Цель (из текста задания): ") : QStringLiteral("Цель: "))
            + fromBytes(litrion::goalText(*goal_, task_->Capacities)));
    QStringList shown;
    for (const QString& work : works_)
        shown << readablePath(work);
    worksLabel_->setText(shown.isEmpty() ? QStringLiteral("не выбраны — папка, файлы .lprg или перетащите их в это окно")
                                         : shown.join(QStringLiteral("; ")));
}

void ClassCheckWindow::showSummary()
{
    if (request_.running()) {
        summary_->setText(QStringLiteral("Проверяю работы…"));
        return;
    }
    if (!graded_) {
        // Without results the summary prompts for what is missing; with task and works chosen but
        // no results, for instance when the goal is still unknown, it is left empty.
        summary_->setText(!task_ ? QStringLiteral("Выберите задание и работы учеников.")
                                 : works_.isEmpty() ? QStringLiteral("Выберите папку с работами или файлы.")
                                                    : QString());
        return;
    }
    const ClassReport& report = graded_->report;
    QString text = report.summary();
    // The sentence about unsolvable works, if any, goes on a line of its own below the summary.
    if (const QString unsolvable = report.unsolvableSentence(); !unsolvable.isEmpty())
        text += QLatin1Char('\n') + unsolvable;
    summary_->setText(text);
}

void ClassCheckWindow::save(int format)
{
    if (!graded_)
        return;
    const SaveKind& kind = saveKind(format);
    // The proposed name is the task file's name up to its last dot with the chosen extension: a
    // task file t1.abc gives t1.xlsx.
    const QString proposed = QFileInfo(taskPath_).completeBaseName() + QLatin1Char('.') + kind.extension;
    const std::optional<QString> path = dialogs_.chooseFile(
        this, {QStringLiteral("SaveClass%1Dialog").arg(kind.extension.toUpper()), kind.filter, proposed, true});
    if (!path)
        return;
    // withExtension makes sure the target ends in the chosen format's extension.
    const QString target = TFileDialog::withExtension(*path, kind.extension);
    try {
        switch (format) {
        case Xlsx:
            litrion::saveClassXlsx(graded_->report, target);
            break;
        case Csv:
            litrion::saveClassCsv(graded_->report, target);
            break;
        case Pdf:
            litrion::saveClassPdf(graded_->report, target);
            break;
        }
    } catch (const FileError& error) {
        showMessage(fromBytes(error.what()));
    }
}

// ---- Moving through the class ---------------------------------------------------------

int ClassCheckWindow::entryAt(int row) const
{
    // Maps a row of the sorted view to the index of its report entry, or -1 for a row outside the
    // view.
    if (row < 0 || row >= sorted_->rowCount())
        return -1;
    return sorted_->mapToSource(sorted_->index(row, 0)).row();
}

bool ClassCheckWindow::openable(int entry) const
{
    // An entry can be opened only when results exist, its index is in range, it was marked and it
    // is not an unreadable folder.
    if (!graded_ || entry < 0 || static_cast<std::size_t>(entry) >= graded_->report.entries.size())
        return false;
    const litrion::ClassEntry& e = graded_->report.entries[static_cast<std::size_t>(entry)];
    // A file that did not read has no lines to step through.
    return e.marked() && !e.unreadableFolder && !(e.row.verdict == litrion::GradeRow::Verdict::Error && e.row.errorLine == 0);
}

int ClassCheckWindow::stepWork(int direction)
{
    const int rows = sorted_->rowCount();
    const QModelIndex current = table_->currentIndex();
    // With no current row the search starts just outside the table on the side it moves from: with
    // 5 rows and direction -1, row 4 is checked first.
    int row = current.isValid() ? current.row() : (direction > 0 ? -1 : rows);
    for (row += direction; row >= 0 && row < rows; row += direction) {
        // Rows that cannot be opened are skipped; the first openable one is selected and its entry
        // returned, -1 when none is left in that direction.
        if (openable(entryAt(row))) {
            table_->selectRow(row);
            return entryAt(row);
        }
    }
    return -1;
}

void ClassCheckWindow::openCurrent()
{
    const QModelIndex current = table_->currentIndex();
    if (!current.isValid())
        return;
    // The signal carries the report entry index, not the view row, so sorting does not change
    // which work is opened.
    const int entry = entryAt(current.row());
    if (!openable(entry)) {
        showMessage(QStringLiteral("У этой строки нет работы, которую можно показать: файл не прочитан или пропущен."));
        return;
    }
    emit workChosen(entry);
}

bool ClassCheckWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only Return or Enter without modifiers is handled here and consumed; other keys go on to
        // the table.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            openCurrent();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
