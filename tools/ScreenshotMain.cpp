// Renders the trainer's windows to PNG files for the README and the manual (F1), and
// for looking at the layout. `litrion-screenshot --kinds` lists the manual's pictures;
// each is made by the program's own windows and dialogs:
//   window    the main window with a task of the collection in progress: the goal set
//             from the task's text, three moves of its shortest solution made
//   example   the status line after each move of that task, from the start to the goal
//   solved    the window and the success message after the last move
//   hints     the three steps of «Подсказка» asked three times on the task in progress
//   solution  «Показать решение» on the task in progress
//   save      «Сохранить алгоритм» asking which lines to save, with an earlier task's line
//   map       the state map of the default puzzle after three moves toward 4 litres
//   goal      the goal dialog over the task in progress
//   class     «Проверка работ» with a small class marked
//   work      the trainer showing a pupil's work opened from that class, a few steps made
//   editor    «Новая задача» warning that the wording reads as another goal than meant
//   worksheet «Сборник задач» after a set of tasks was made
//   about     the About window
// Run from the source folder: the task is read from data/tasks.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>
#include <QTableView>
#include <cstdio>
#include <functional>
#include <memory>
#include <string_view>

#include "Bytes.h"
#include "ClassCheckWindow.h"
#include "GoalAdvice.h"
#include "GoalDialog.h"
#include "Session.h"
#include "SolutionDialog.h"
#include "StateMapWindow.h"
#include "SystemError.h"
#include "TaskEditorWindow.h"
#include "TeacherDesk.h"
#include "WayFinder.h"
#include "WidgetDialogs.h"
#include "WorksheetDialog.h"
#include "uabout.h"
#include "unit1.h"

namespace {

using litrion::Operation;

// The task of the pictures and its shortest solution, from empty vessels to 4 litres.
const QString ExampleTask = QStringLiteral("data/tasks/07-8-5-3-4.ltsk");
constexpr Operation ExampleMoves[] = {Operation::FillB, Operation::BtoC, Operation::EmptyC,
                                      Operation::BtoC, Operation::FillB, Operation::BtoC};
constexpr int MovesInProgress = 3;

// The real dialogs, shown without waiting and photographed: nothing is answered.
class PhotographedDialogs : public WidgetDialogs {
public:
    std::vector<QPixmap> shots;

    void showMessage(QWidget* parent, const QString& text) override { take(*messageBox(parent, text)); }
    std::optional<int> askChoice(QWidget* parent, const QString& text, const QStringList& choices) override
    {
        QList<QAbstractButton*> buttons;
        take(*choiceBox(parent, text, choices, buttons));
        return std::nullopt;
    }
    bool showSolution(QWidget* parent, const QString& heading, QAbstractItemModel& steps, bool applicable) override
    {
        SolutionDialog dialog(heading, steps, applicable, parent);
        take(dialog);
        return false;
    }

private:
    void take(QWidget& dialog)
    {
        dialog.show();
        QApplication::processEvents();
        shots.push_back(dialog.grab());
        dialog.hide();
    }
};

// The coach searches off the GUI thread; the status line shows its figures once it is done.
void waitForCoach(TForm1& form)
{
    const QDeadlineTimer deadline(10000);
    while (!form.wayFinder().ready() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    QApplication::processEvents();
}

void trigger(TForm1& form, const char* action)
{
    form.findChild<QAction*>(QString::fromLatin1(action))->trigger();
    waitForCoach(form);
}

// "Отмерьте 4 л" with 8, 5 and 3 litres, empty at the start, the goal from its wording.
void openExample(TForm1& form)
{
    form.show();
    form.OpenFile(ExampleTask);
    litrion::Session& session = form.session();
    session.setGoal(litrion::proposedGoal(session.taskText(), session.capacities()));
    waitForCoach(form);
}

void makeMoves(TForm1& form, int count)
{
    for (int i = 0; i < count; ++i) {
        form.session().press(ExampleMoves[i]);
        waitForCoach(form);
    }
}

// The pictures one under another, `gap` pixels apart, on the window's background.
QPixmap column(const std::vector<QPixmap>& parts, int gap, const QColor& background)
{
    int width = 0;
    int height = 0;
    for (const QPixmap& part : parts) {
        width = std::max(width, part.width());
        height += part.height() + (height == 0 ? 0 : gap);
    }
    QPixmap result(std::max(width, 1), std::max(height, 1));
    result.fill(background);
    QPainter painter(&result);
    int y = 0;
    for (const QPixmap& part : parts) {
        painter.drawPixmap(0, y, part);
        y += part.height() + gap;
    }
    return result;
}

// The status bar after each move, with the move's line of the command list before it.
QPixmap example(TForm1& form)
{
    openExample(form);
    auto* bar = form.findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
    const QFont font = form.font();
    const int captionWidth = QFontMetrics(font).horizontalAdvance(QStringLiteral("6. Наполни B")) + 16;
    std::vector<QPixmap> rows;
    const auto row = [&](const QString& caption) {
        const QPixmap status = bar->grab();
        QPixmap line(captionWidth + status.width(), status.height());
        line.fill(form.palette().color(QPalette::Window));
        QPainter painter(&line);
        painter.setFont(font);
        painter.drawText(QRect(6, 0, captionWidth, status.height()), Qt::AlignVCenter | Qt::AlignLeft, caption);
        painter.drawPixmap(captionWidth, 0, status);
        rows.push_back(line);
    };
    row(QStringLiteral("0."));
    for (int i = 0; i < static_cast<int>(std::size(ExampleMoves)); ++i) {
        form.session().press(ExampleMoves[i]);
        waitForCoach(form);
        const litrion::CommandList& commands = form.session().commands();
        row(QStringLiteral("%1. %2").arg(i + 1).arg(fromBytes(commands.line(commands.count() - 1))));
    }
    return column(rows, 2, form.palette().color(QPalette::Window));
}

// The success message over the middle of the window that announced it.
QPixmap solved(TForm1& form, PhotographedDialogs& dialogs)
{
    openExample(form);
    makeMoves(form, static_cast<int>(std::size(ExampleMoves)));
    QPixmap window = form.grab();
    if (dialogs.shots.empty())
        return window;
    const QPixmap& box = dialogs.shots.back();
    QPainter painter(&window);
    painter.drawPixmap((window.width() - box.width()) / 2, (window.height() - box.height()) / 2, box);
    painter.setPen(form.palette().color(QPalette::Shadow));
    painter.drawRect((window.width() - box.width()) / 2 - 1, (window.height() - box.height()) / 2 - 1, box.width() + 1,
        box.height() + 1);
    return window;
}

QWidget* stateMap(TForm1& form)
{
    // The pupil has set the goal and made three moves of the shortest way to it.
    form.show();
    form.session().setGoal(litrion::SolverGoal::anyVessel(4));
    for (Operation op : {Operation::AtoB, Operation::BtoC, Operation::CtoA})
        form.session().press(op);
    form.findChild<QAction*>(QStringLiteral("MapAction"))->trigger();
    QWidget* map = form.findChild<StateMapWindow*>();
    map->resize(760, 560);  // wider than the room beside the trainer leaves
    return map;
}

// The teacher's windows show the folders they read, so the pictures come out the same on
// every run only from a folder of one name; one run at a time holds it.
class FixedScratch {
public:
    FixedScratch() : lock_(QStringLiteral("/tmp/litrion-screenshot.lock"))
    {
        lock_.lock();
        QDir(path()).removeRecursively();
        QDir().mkpath(path());
    }
    ~FixedScratch() { QDir(path()).removeRecursively(); }
    FixedScratch(const FixedScratch&) = delete;
    FixedScratch& operator=(const FixedScratch&) = delete;

    QString filePath(const QString& name) const { return QDir(path()).filePath(name); }

private:
    static QString path() { return QStringLiteral("/tmp/litrion-screenshot"); }
    QLockFile lock_;
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

void waitFor(const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(20000);
    while (!done() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

// A class of six pupils on "Отмерьте 4 л", and a list that is no work, marked.
ClassCheckWindow& markedClass(TForm1& form, const FixedScratch& dir)
{
    const QString folder = dir.filePath(QStringLiteral("6Б"));
    QDir().mkpath(folder);
    writeFile(dir.filePath(QStringLiteral("задание.ltsk")),
        "Имеются пустые сосуды 8, 5 и 3 л, кран и раковина. Отмерьте 4 л.\n8\n5\n3\n");
    const std::pair<const char*, const char*> pupils[] = {
        {"Иванов Петя", "Наполни B\nB->C\nC->A\nB->C\nНаполни B\nB->C\n"},
        {"Кузнецов Вася", "Наполни B\nB->C\nC->A\nB->C\nНаполни B\nB->C\nВася\n"},
        {"Петров Саша", "Наполни A\nA->B\n"},
        {"Романова Катя", "Наполни A\nA->B\nB->C\nC->A\nB->C\nA->B\nB->C\n"},
        {"Сидорова Аня", "Наполни B\nB -> C\nC->A\n"},
        {"Смирнов Дима", "Наполни A\nВылей A\nНаполни A\nВылей A\nНаполни B\nB->C\nC->A\nB->C\nНаполни B\nB->C\n"},
    };
    for (const auto& [name, lines] : pupils)
        writeFile(QStringLiteral("%1/%2.lprg").arg(folder, QString::fromUtf8(name)), lines);
    writeFile(folder + QStringLiteral("/список.txt"), "список класса\n");
    form.show();
    form.teacher().openClassCheck(dir.filePath(QStringLiteral("задание.ltsk")), {folder});
    ClassCheckWindow& window = form.teacher().classCheck();
    waitFor([&] { return !window.grading() && window.graded() != nullptr; });
    return window;
}

// The trainer with its map beside it, the pupil's path over a shortest way.
QPixmap workWithMap(TForm1& form)
{
    const FixedScratch scratch;
    ClassCheckWindow& window = markedClass(form, scratch);
    window.table()->selectRow(3);  // Романова Катя
    window.openCurrent();
    for (int step = 0; step < 4; ++step)
        form.StepActionExecute();
    window.hide();
    auto* map = form.findChild<StateMapWindow*>();
    map->resize(480, form.height());
    QApplication::processEvents();
    const QPixmap trainer = form.grab();
    const QPixmap beside = map->grab();
    QPixmap both(trainer.width() + beside.width(), std::max(trainer.height(), beside.height()));
    both.fill(Qt::white);
    QPainter painter(&both);
    painter.drawPixmap(0, 0, trainer);
    painter.drawPixmap(trainer.width(), 0, beside);
    return both;
}

struct Kind {
    const char* name;
    std::function<QPixmap(TForm1&, PhotographedDialogs&)> render;
    bool inManual = true;  // kept in docs/manual and checked by the tests
};

QPixmap shown(QWidget& widget)
{
    widget.show();
    QApplication::processEvents();
    return widget.grab();
}

const std::vector<Kind>& kinds()
{
    static const std::vector<Kind> all = {
        {"window", [](TForm1& form, PhotographedDialogs&) {
             openExample(form);
             makeMoves(form, MovesInProgress);
             return shown(form);
         }},
        {"example", [](TForm1& form, PhotographedDialogs&) { return example(form); }},
        {"solved", [](TForm1& form, PhotographedDialogs& dialogs) { return solved(form, dialogs); }},
        {"hints", [](TForm1& form, PhotographedDialogs& dialogs) {
             openExample(form);
             makeMoves(form, MovesInProgress);
             for (int step = 0; step < 3; ++step)
                 trigger(form, "HintAction");
             return column(dialogs.shots, 8, Qt::white);
         }},
        {"solution", [](TForm1& form, PhotographedDialogs& dialogs) {
             openExample(form);
             makeMoves(form, MovesInProgress);
             trigger(form, "SolutionAction");
             return dialogs.shots.empty() ? QPixmap() : dialogs.shots.back();
         }},
        {"save", [](TForm1& form, PhotographedDialogs& dialogs) {
             // A move on the puzzle the trainer starts with, then the task.
             form.show();
             form.session().press(Operation::AtoB);
             openExample(form);
             makeMoves(form, MovesInProgress);
             trigger(form, "SaveProgramAction");
             return dialogs.shots.empty() ? QPixmap() : dialogs.shots.back();
         }},
        {"map", [](TForm1& form, PhotographedDialogs&) { return shown(*stateMap(form)); }},
        {"goal", [](TForm1& form, PhotographedDialogs&) {
             openExample(form);
             makeMoves(form, MovesInProgress);
             GoalDialog goal(*form.session().goal(), form.session().capacities(), &form);
             return shown(goal);
         }},
        {"class", [](TForm1& form, PhotographedDialogs&) {
             const FixedScratch scratch;
             return shown(markedClass(form, scratch));
         }},
        {"work", [](TForm1& form, PhotographedDialogs&) { return workWithMap(form); }},
        {"editor", [](TForm1& form, PhotographedDialogs&) {
             TaskEditorWindow& editor = form.teacher().taskEditor();
             editor.setWording(QStringLiteral("Есть сосуды 8, 5 и 3 л. Отмерьте 4 л."));
             editor.setIntendedGoal(litrion::SolverGoal::inVessel(litrion::VesselB, 4));
             editor.refresh();
             waitFor([&] { return !editor.solving(); });
             return shown(editor);
         }},
        {"worksheet", [](TForm1& form, PhotographedDialogs&) {
             const FixedScratch scratch;
             WorksheetDialog& sheet = form.teacher().worksheet();
             litrion::WorksheetOptions options;
             options.count = 12;
             options.seed = 2026;
             sheet.setOptions(options);
             sheet.setFolder(scratch.filePath(QStringLiteral("Сборник")));
             sheet.make();
             waitFor([&] { return !sheet.making(); });
             // The folder shown is one a teacher would pick, not the scratch one.
             sheet.setFolder(QStringLiteral("Документы/Сборник"));
             return shown(sheet);
         }},
        {"about", [](TForm1& form, PhotographedDialogs&) { return shown(*form.findChild<TAboutForm*>()); },
         false},
    };
    return all;
}

} // namespace

int main(int argc, char* argv[])
{
    // Listed without a display, for make and the tests.
    if (argc == 2 && std::string_view(argv[1]) == "--kinds") {
        for (const Kind& kind : kinds())
            if (kind.inManual)
                std::printf("%s\n", kind.name);
        return 0;
    }
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    const QString name = args.size() == 3 ? args[2] : QStringLiteral("window");
    const auto kind = std::find_if(kinds().begin(), kinds().end(), [&](const Kind& k) { return name == QLatin1String(k.name); });
    if (args.size() < 2 || args.size() > 3 || kind == kinds().end()) {
        std::fprintf(stderr, "usage: litrion-screenshot OUT.png [KIND]\n       litrion-screenshot --kinds\n");
        return 2;
    }
    installQtTranslations();
    PhotographedDialogs dialogs;
    TForm1 form(&dialogs);
    TAboutForm about(&form);
    const QPixmap picture = kind->render(form, dialogs);
    if (picture.isNull() || !picture.save(args[1])) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args[1]));
        return 1;
    }
    return 0;
}
