/*
 * Decides which command lines to save. When no moves were made or the list is exactly the route,
 * it returns the whole list without asking. Otherwise it asks through UserDialogs, with a text
 * built from the session's route bounds and counts. The helpers word the line count, the route's
 * place counted from 1, and why the other lines lie outside the route.
 */
#include "SaveChoice.h"

#include <QStringList>

#include "Bytes.h"
#include "CountWords.h"
#include "UserDialogs.h"

namespace {

QString qLines(int lines)
{
    return fromBytes(litrion::linesText(lines));
}

// "строка 3", "строки 3–5": the route's place in the list, counted from 1.
QString routePlace(const litrion::Session& session)
{
    // routeBegin is 0-based and routeEnd is one past the route, so begin 2 and end 5 read «строки
    // 3–5», while begin 2 and end 3 read «строка 3».
    const int first = session.routeBegin() + 1;
    const int last = session.routeEnd();
    return first == last ? QStringLiteral("строка %1").arg(first) : QStringLiteral("строки %1–%2").arg(first).arg(last);
}

// Why the other lines are not the pupil's moves on this task.
QString othersReason(const litrion::Session& session)
{
    // Lines before routeBegin and lines from routeEnd on each contribute their own reason; both
    // together give the combined wording.
    const bool before = session.routeBegin() > 0;
    const bool after = session.routeEnd() < session.commands().count();
    if (before && after)
        return QStringLiteral("записаны раньше (для прежней задачи или загруженным алгоритмом) или ещё не выполнены");
    if (before)
        return QStringLiteral("записаны раньше: для прежней задачи или загруженным алгоритмом");
    return QStringLiteral("ещё не выполнены");
}

} // namespace

std::optional<litrion::LineStore> linesToSave(const litrion::Session& session, UserDialogs& dialogs, QWidget* parent)
{
    const litrion::LineStore& all = session.commands().lines();
    const int moves = session.movesMade();
    if (moves == 0 || session.listIsRoute())
        return all;
    const QString whole = QStringLiteral("Весь список (%1)").arg(qLines(session.commands().count()));
    // A route not begun at the task's start offers only the whole list, so askChoice's index 0
    // means saving everything and cancelling means nothing is saved.
    if (!session.routeFromStart()) {
        const QString text = QStringLiteral(
            "Ходы сделаны не с начала задачи: алгоритм загружен, когда в сосудах уже была вода, и не выполнялся. "
            "Учитель проверяет алгоритм, выполняя его с начала задачи, и этот список не придёт к тому, что сейчас "
            "в сосудах.\n\nЧтобы сохранить решение, выполните алгоритм (F9) или начните задачу заново. "
            "Сохранить список как есть?");
        if (!dialogs.askChoice(parent, text, {whole}))
            return std::nullopt;
        return all;
    }
    const QString text = QStringLiteral(
        "В списке %1. Ходы этой задачи, с её начала до того, что сейчас в сосудах, — %2 (%3). Остальные строки, "
        "серые, %4.\n\nУчитель проверяет алгоритм, выполняя его с начала задачи. Что сохранить?")
                             .arg(qLines(session.commands().count()), fromBytes(litrion::movesText(moves)),
                                  routePlace(session), othersReason(session));
    const QString route = QStringLiteral("Только ходы этой задачи (%1)").arg(fromBytes(litrion::movesText(moves)));
    const std::optional<int> choice = dialogs.askChoice(parent, text, {route, whole});
    if (!choice)
        return std::nullopt;
    // Index 0 is the route's lines and index 1 is the whole list, matching the order of the
    // choices passed above.
    return *choice == 0 ? session.routeLines() : all;
}
