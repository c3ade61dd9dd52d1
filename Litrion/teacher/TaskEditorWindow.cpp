/*
 * Keeps a task editor in step with what the teacher types: each edit of the wording or of a vessel
 * restarts a short single-shot timer, and when it fires `refresh` reads the wording with the
 * current capacities, shows the goal read, any warning and a proposed wording, then starts a
 * search for the shortest solution. The search runs through `solver_` on a copy of the start and
 * the goal, and its result comes back to `showSolution`. The helpers in the anonymous namespace
 * build the candidate wordings that `proposedWording` checks by reading them back. `save` writes
 * only the wording and the capacities, so the saved task's goal is whatever the wording reads as.
 */
#include "TaskEditorWindow.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "Bytes.h"
#include "FileDialog.h"
#include "FileIO.h"
#include "FileKind.h"
#include "GoalWording.h"
#include "InFront.h"
#include "Operation.h"
#include "TaskReading.h"
#include "TextEncoding.h"
#include "UserDialogs.h"
#include "UserTexts.h"
#include "WindowRead.h"
#include "Worksheet.h"

using litrion::Amounts;
using litrion::SolverGoal;

namespace {

// Typing goes on for a moment before the editor looks again.
constexpr int PauseMs = 150;
// Vessels the trainer's picture and the solver still take in a moment.
constexpr int MaxCapacity = 100'000;
// Moves of the shortest solution spelt out; the rest are counted.
constexpr std::size_t ShownMoves = 40;
// Limits handed to the solver on every search: 2^24 = 16,777,216 cells and 8 << 20 = 8 MiB of
// sparse storage.
constexpr std::uint64_t EditorCells = std::uint64_t{1} << 24;
constexpr std::uint64_t EditorBytes = std::uint64_t{8} << 20;

// Vessel letters by index; `goal.vessel` and the loops below index it, so they must stay within
// 0..2.
const char VesselNames[3] = {'A', 'B', 'C'};

// For example 4 gives "4 л".
QString litres(std::int32_t amount)
{
    return QStringLiteral("%1 л").arg(amount);
}

// "Есть сосуды 8, 5 и 3 л."
QString vesselsPhrase(const Amounts& capacities)
{
    // Vessels of capacity 0 are left out; the third spin box uses 0 for "no vessel".
    QStringList sizes;
    for (const std::int32_t capacity : capacities)
        if (capacity > 0)
            sizes << QString::number(capacity);
    // With 8, 5, 3 the last size is 3 and the rest join as "8, 5", giving "Есть сосуды 8, 5 и 3
    // л."; with 8, 5, 0 it gives "Есть сосуды 8 и 5 л."
    const QString last = sizes.takeLast();
    return QStringLiteral("Есть сосуды %1 и %2 л.").arg(sizes.join(QStringLiteral(", ")), last);
}

// Ways of asking for the goal, plainest first; the editor keeps the first the trainer
// reads back as the goal meant.
QStringList goalPhrases(const Amounts& capacities, const SolverGoal& goal)
{
    // Each case returns its phrases at once; only State falls through to the text built after the
    // switch.
    switch (goal.kind) {
    case SolverGoal::AnyVessel:
        return {QStringLiteral("Отмерьте %1.").arg(litres(goal.amount)),
            QStringLiteral("Как получить %1 воды?").arg(litres(goal.amount))};
    case SolverGoal::Vessel:
        return {QStringLiteral("Налейте %1 в сосуд %2.").arg(litres(goal.amount)).arg(QLatin1Char(VesselNames[goal.vessel])),
            QStringLiteral("Отмерьте %1 в сосуде %2.").arg(litres(goal.amount)).arg(QLatin1Char(VesselNames[goal.vessel]))};
    case SolverGoal::Split:
        // `goal.amount` is one half, so the wording names the whole: amount 4 gives "Разделите 8 л
        // поровну."
        return {QStringLiteral("Разделите %1 поровну.").arg(litres(2 * goal.amount))};
    case SolverGoal::State:
        break;
    }
    // Present vessels with water are named with their amounts; present vessels left at 0 are
    // gathered separately so they can be said to be empty.
    QStringList full;
    QStringList empty;
    for (int i = 0; i < 3; ++i) {
        if (capacities[i] <= 0)
            continue;
        if (goal.state[i] > 0)
            full << QStringLiteral("в %1 — %2").arg(QLatin1Char(VesselNames[i])).arg(litres(goal.state[i]));
        else
            empty << QString(QLatin1Char(VesselNames[i]));
    }
    QString wanted = QStringLiteral("Сделайте так, чтобы было ") + full.join(QStringLiteral(", "));
    // With 8, 5, 3 and the state 4, 4, 0 this reads "Сделайте так, чтобы было в A — 4 л, в B — 4
    // л, а C был пуст."; two empty vessels take the plural "были пусты".
    if (!empty.isEmpty())
        wanted += empty.size() == 1 ? QStringLiteral(", а %1 был пуст").arg(empty.front())
                                    : QStringLiteral(", а %1 были пусты").arg(empty.join(QStringLiteral(" и ")));
    // The second phrase names every present vessel, zeros included; `chop(1)` drops the trailing
    // comma, giving " в A 4 л, в B 4 л, в C 0 л".
    QString each;
    for (int i = 0; i < 3; ++i)
        if (capacities[i] > 0)
            each += QStringLiteral(" в %1 %2,").arg(QLatin1Char(VesselNames[i])).arg(litres(goal.state[i]));
    each.chop(1);
    return {wanted + QLatin1Char('.'), QStringLiteral("Получите:") + each + QLatin1Char('.')};
}

// What the trainer reads from a wording with these vessels: the one place the editor asks.
litrion::TaskReading readingOf(const QString& wording, const Amounts& capacities)
{
    // The reader takes UTF-8 bytes, so the wording is encoded before it is passed on.
    return litrion::readTaskText(wording.toUtf8().toStdString(), capacities);
}

QString goalWords(const SolverGoal& goal, const Amounts& capacities)
{
    return fromBytes(litrion::goalText(goal, capacities));
}

// The vessels as the task starts: empty, or as its wording says they start.
litrion::TBuckets startVessels(const Amounts& capacities, const std::optional<Amounts>& start)
{
    // Starts from the default puzzle and overwrites each vessel's capacity and water, so nothing
    // of the default's amounts survives.
    litrion::TBuckets buckets = litrion::DefaultPuzzle();
    for (std::size_t i = 0; i < buckets.size(); ++i) {
        buckets[i].MaxWater = capacities[i];
        buckets[i].Water = start ? (*start)[i] : 0;
    }
    return buckets;
}

} // namespace

TaskEditorWindow::TaskEditorWindow(UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , dialogs_(dialogs)
    , wording_(new QLineEdit(this))
    , intended_(new QLabel(this))
    , reading_(new QLabel(this))
    , warning_(new QLabel(this))
    , proposal_(new QLabel(this))
    , useProposal_(new QPushButton(QStringLiteral("Взять этот текст"), this))
    , solution_(new QLabel(this))
    , pause_(new QTimer(this))
    , solver_(QStringLiteral("Не хватило памяти, чтобы решить задачу."))
{
    setObjectName(QStringLiteral("TaskEditorWindow"));
    setWindowTitle(QStringLiteral("Новая задача"));
    wording_->setObjectName(QStringLiteral("TaskWordingEdit"));
    wording_->setPlaceholderText(QStringLiteral("Например: Есть сосуды 8, 5 и 3 л. Отмерьте 4 л."));
    // Plain text, so the teacher's wording and the texts built from it are never taken as markup.
    for (QLabel* label : {intended_, reading_, warning_, proposal_, solution_}) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    intended_->setObjectName(QStringLiteral("TaskIntendedGoal"));
    reading_->setObjectName(QStringLiteral("TaskReading"));
    warning_->setObjectName(QStringLiteral("TaskWarning"));
    warning_->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
    proposal_->setObjectName(QStringLiteral("TaskProposal"));
    useProposal_->setObjectName(QStringLiteral("UseProposalButton"));
    solution_->setObjectName(QStringLiteral("TaskSolution"));

    auto* vessels = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        auto* box = new QSpinBox(this);
        box->setObjectName(QStringLiteral("TaskCapacity%1").arg(QLatin1Char(VesselNames[i])));
        // A and B hold at least 1 litre; C may be 0, which the spin box shows as "нет".
        box->setRange(i < 2 ? 1 : 0, MaxCapacity);
        box->setSuffix(QStringLiteral(" л"));
        if (i == 2)
            box->setSpecialValueText(QStringLiteral("нет"));
        box->setAccessibleName(QStringLiteral("Сосуд %1").arg(QLatin1Char(VesselNames[i])));
        vessels->addWidget(new QLabel(QStringLiteral("%1:").arg(QLatin1Char(VesselNames[i])), this));
        vessels->addWidget(box);
        capacities_[static_cast<std::size_t>(i)] = box;
        // Every change of a capacity goes through `changed`, so typing in a spin box is debounced
        // like typing in the wording.
        connect(box, &QSpinBox::valueChanged, this, &TaskEditorWindow::changed);
    }
    vessels->addStretch(1);
    // These calls already restart the timer through `changed`; the `refresh` at the end of the
    // constructor stops it again and works everything out at once.
    capacities_[0]->setValue(8);
    capacities_[1]->setValue(5);
    capacities_[2]->setValue(3);

    auto* pickGoal = new QPushButton(QStringLiteral("Задуманная цель…"), this);
    pickGoal->setObjectName(QStringLiteral("IntendedGoalButton"));
    auto* goalRow = new QHBoxLayout;
    goalRow->addWidget(intended_, 1);
    goalRow->addWidget(pickGoal);
    auto* proposalRow = new QHBoxLayout;
    proposalRow->addWidget(proposal_, 1);
    proposalRow->addWidget(useProposal_);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Текст задания:"), wording_);
    form->addRow(QStringLiteral("Сосуды:"), vessels);
    form->addRow(QStringLiteral("Задумано:"), goalRow);
    form->addRow(QStringLiteral("Прочитано:"), reading_);
    form->addRow(QString(), warning_);
    form->addRow(QString(), proposalRow);
    form->addRow(QStringLiteral("Решение:"), solution_);

    auto* saveButton = new QPushButton(QStringLiteral("Сохранить задание…"), this);
    saveButton->setObjectName(QStringLiteral("SaveTaskButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(saveButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(720, 380);

    // Single-shot with a 150 ms pause: each keystroke restarts it, so `refresh` runs once typing
    // has paused.
    pause_->setSingleShot(true);
    pause_->setInterval(PauseMs);
    connect(pause_, &QTimer::timeout, this, &TaskEditorWindow::refresh);
    connect(wording_, &QLineEdit::textChanged, this, &TaskEditorWindow::changed);
    connect(pickGoal, &QPushButton::clicked, this, &TaskEditorWindow::chooseGoal);
    connect(useProposal_, &QPushButton::clicked, this, &TaskEditorWindow::useProposal);
    connect(saveButton, &QPushButton::clicked, this, &TaskEditorWindow::save);
    // A failure reported by the request replaces the solution text with its message.
    connect(&solver_, &LatestRequest::failed, solution_, &QLabel::setText);
    refresh();
}

void TaskEditorWindow::open()
{
    bringForward(*this);
    wording_->setFocus();
}

void TaskEditorWindow::setWording(const QString& wording)
{
    wording_->setText(wording);
}

void TaskEditorWindow::setCapacities(const Amounts& capacities)
{
    // Each `setValue` fires `changed`, so setting all three vessels leads to a single refresh
    // after the pause.
    for (std::size_t i = 0; i < 3; ++i)
        capacities_[i]->setValue(capacities[i]);
}

void TaskEditorWindow::setIntendedGoal(std::optional<SolverGoal> goal)
{
    // Debounced like an edit rather than refreshed at once; `chooseGoal` calls `refresh` itself.
    intendedGoal_ = goal;
    changed();
}

Amounts TaskEditorWindow::capacities() const
{
    return {capacities_[0]->value(), capacities_[1]->value(), capacities_[2]->value()};
}

std::optional<SolverGoal> TaskEditorWindow::goal() const
{
    // The wording is read on each call, because the rules it states apply even to a goal the
    // teacher picked.
    const litrion::TaskReading read = readingOf(wording_->text(), capacities());
    // A goal the teacher picks is still reached under the rules the wording states.
    return intendedGoal_ ? std::optional(intendedGoal_->under(read.rules)) : read.goal;
}

void TaskEditorWindow::changed()
{
    pause_->start();
}

void TaskEditorWindow::refresh()
{
    // Stopping the timer keeps a pending timeout from repeating the work when `refresh` is called
    // directly.
    pause_->stop();
    showReading();
    const std::optional<SolverGoal> target = goal();
    if (!target) {
        // The running search is cancelled so that its result cannot overwrite the "no goal" text.
        solver_.cancel();
        solution_->setText(QStringLiteral("Нет цели — нечего решать."));
        return;
    }
    solution_->setText(QStringLiteral("Ищу кратчайшее решение…"));
    // Read again for the start amounts, which `goal()` does not return.
    const litrion::TaskReading read = readingOf(wording_->text(), capacities());
    // The start and the goal are captured by value, so the search touches no widget; the ticket's
    // cancel flag is how `solver_` stops an outdated search.
    auto work = [start = startVessels(capacities(), read.start), goal = *target](LatestRequest::Ticket& ticket) {
        litrion::SolverOptions options;
        options.cancel = &ticket.cancel;
        // Only the first 40 moves are kept in `result.ops`; `showSolution` spells those out and
        // counts the rest from `result.beyond`.
        options.heldMoves = ShownMoves;
        // Asked again at every key, so kept small: vessels beyond it are said to be too large.
        options.maxCells = EditorCells;
        options.maxSparseBytes = EditorBytes;
        return litrion::Solver(options).solve(start, goal);
    };
    solver_.start(work, [this](const litrion::SolveResult& result) { showSolution(result); });
}

void TaskEditorWindow::showReading()
{
    const Amounts vessels = capacities();
    const litrion::TaskReading read = readingOf(wording_->text(), vessels);
    intended_->setText(intendedGoal_ ? goalWords(*intendedGoal_, vessels)
                                     : QStringLiteral("не задано — цель та, что прочитана из текста"));
    if (read.goal)
        reading_->setText(QStringLiteral("цель — %1").arg(goalWords(*read.goal, vessels)));
    else if (read.nothingToMeasure)
        reading_->setText(QStringLiteral("цель — %1, но отмерять тут нечего").arg(goalWords(*read.nothingToMeasure, vessels)));
    else if (!read.refusal.empty())
        reading_->setText(QStringLiteral("цели в тексте нет: %1").arg(fromBytes(read.refusal)));
    else
        reading_->setText(QStringLiteral("цели в тексте нет"));
    // The start and the rules the wording sets, as the trainer will say them when the task opens.
    if (!read.saidOfPuzzle.empty())
        reading_->setText(reading_->text() + QLatin1Char('\n') + fromBytes(read.saidOfPuzzle));

    QString warning;
    // The order matters: an empty wording with no goal meant gets a prompt to write one, any other
    // wording without a readable goal warns that the pupil will see no goal, and a read goal that
    // differs from the intended one under the wording's rules names both.
    if (!read.goal && wording_->text().trimmed().isEmpty() && !intendedGoal_)
        warning = QStringLiteral("Напишите текст задания: в нём должна быть цель, например «Отмерьте 4 л».");
    else if (!read.goal)
        warning = QStringLiteral("В тексте нет цели, которую прочитает тренажёр: ученик увидит задачу без цели.");
    else if (intendedGoal_ && *read.goal != intendedGoal_->under(read.rules))
        warning = QStringLiteral("Текст читается как другая цель: %1, а задумано: %2.")
                      .arg(goalWords(*read.goal, vessels), goalWords(*intendedGoal_, vessels));
    warning_->setText(warning);
    warning_->setVisible(!warning.isEmpty());

    proposedText_.clear();
    // A proposal is made only when the teacher has picked a goal and the wording does not already
    // read as it.
    const std::optional<SolverGoal> wanted = intendedGoal_ ? intendedGoal_ : std::nullopt;
    if (wanted && (!read.goal || *read.goal != wanted->under(read.rules)))
        proposedText_ = proposedWording(vessels, *wanted);
    proposal_->setText(proposedText_.isEmpty() ? QString() : QStringLiteral("Предлагаю: «%1»").arg(proposedText_));
    // When no candidate phrase reads back as the intended goal, the proposal line says so instead
    // of staying blank.
    if (wanted && proposedText_.isEmpty() && !warning.isEmpty())
        proposal_->setText(QStringLiteral("Текста, который читается как задуманная цель, подобрать не удалось."));
    proposal_->setVisible(!proposal_->text().isEmpty());
    useProposal_->setVisible(!proposedText_.isEmpty());
}

void TaskEditorWindow::showSolution(const litrion::SolveResult& result)
{
    // An unreachable goal is prefixed with "Не решается:"; any other failure, such as a search
    // beyond the limits, shows its message as it is.
    if (!result.solved()) {
        solution_->setText(result.failure->unreachable()
                ? QStringLiteral("Не решается: %1.").arg(QString::fromStdString(result.failure->message))
                : QString::fromStdString(result.failure->message));
        return;
    }
    if (result.moves() == 0) {
        solution_->setText(QStringLiteral("Цель достигнута уже в начале: ходов не нужно."));
        return;
    }
    QStringList moves;
    for (const litrion::Operation op : result.ops)
        moves << fromBytes(litrion::moveInfo(op).text);
    QString text = QStringLiteral("решается; наименьшее число ходов — %1. Одно из кратчайших решений: %2")
                       .arg(result.moves())
                       .arg(moves.join(QStringLiteral(", ")));
    // A longer solution ends with the count of moves not listed, as `movesText` words it: 45 moves
    // show 40 and then "… (ещё" with the remaining 5.
    if (result.beyond > 0)
        text += QStringLiteral(", … (ещё %1)").arg(fromBytes(litrion::movesText(static_cast<std::int64_t>(result.beyond))));
    solution_->setText(text + QLatin1Char('.'));
}

QString TaskEditorWindow::proposedWording(const Amounts& capacities, const SolverGoal& goal)
{
    // Phrases are tried plainest first after the vessels sentence; the first whose reading equals
    // the goal under the rules read with it wins, for example "Есть сосуды 8, 5 и 3 л. Отмерьте 4
    // л." for 4 litres in any vessel.
    for (const QString& phrase : goalPhrases(capacities, goal)) {
        const QString wording = vesselsPhrase(capacities) + QLatin1Char(' ') + phrase;
        const litrion::TaskReading read = readingOf(wording, capacities);
        if (read.goal && *read.goal == goal.under(read.rules))
            return wording;
    }
    return {};
}

void TaskEditorWindow::chooseGoal()
{
    const Amounts vessels = capacities();
    // The dialog opens on the current goal, else on any vessel holding half of A, at least 1: A =
    // 8 gives 4, A = 1 gives 1.
    const SolverGoal proposal = goal().value_or(SolverGoal::anyVessel(std::max(1, vessels[0] / 2)));
    const UserDialogs::GoalAnswer answer = dialogs_.askGoal(this, proposal, vessels);
    // The intended goal changes only when the dialog returns an answer; the refresh runs either
    // way.
    if (answer)
        setIntendedGoal(*answer);
    refresh();
}

void TaskEditorWindow::useProposal()
{
    // `proposedText_` is the one the last `showReading` built; setting it fires `changed`, and the
    // direct `refresh` shows its reading at once.
    if (!proposedText_.isEmpty())
        wording_->setText(proposedText_);
    refresh();
}

std::string TaskEditorWindow::fileText() const
{
    // The intended goal is not written: the file carries only the wording and the capacities, so
    // on opening the goal is whatever the wording reads as.
    litrion::WorksheetTask task;
    task.capacities = capacities();
    task.wording = wording_->text().toUtf8().toStdString();
    return task.fileText();
}

void TaskEditorWindow::save()
{
    // Refreshed first, so the reading and any warning shown match the text about to be saved.
    refresh();
    if (wording_->text().trimmed().isEmpty()) {
        dialogs_.showMessage(this, QStringLiteral("Не могу сохранить задание без текста."));
        return;
    }
    // The dialog proposes the last saved path, else "задание" with the task extension.
    const QString proposed = savedPath_.isEmpty() ? QStringLiteral("задание.%1").arg(extensionOf(FileKind::Task)) : savedPath_;
    const std::optional<QString> path =
        dialogs_.chooseFile(this, {QStringLiteral("SaveTaskDialog"), dialogFilter(FileKind::Task), proposed, true});
    if (!path)
        return;
    const QString target = TFileDialog::withExtension(*path, extensionOf(FileKind::Task));
    try {
        saveForWindow(target, fileText(), this);
        // The path is remembered only after the write succeeds; a failed write leaves the previous
        // proposal in place.
        savedPath_ = target;
    } catch (const FileError& error) {
        // A file error is reported in a message, and the window stays open with its text
        // unchanged.
        dialogs_.showMessage(this, fromBytes(error.what()));
    }
}
