#include <QApplication>
#include <QListView>
#include <QPushButton>

#include "StateMapWindow.h"

#include "WindowFixture.h"

namespace {

class MoveKeys : public WindowFixture {
protected:
    QWidget* widget(const char* name) const { return form.findChild<QWidget*>(QString::fromLatin1(name)); }
    // QTest types Latin only; a Cyrillic letter is sent as a keyboard with that layout would.
    static void typeCyrillic(QWidget* target, char16_t letter)
    {
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key(letter), QString(QChar(letter)), Qt::NoModifier);
    }
    // Keys go where the keyboard sends them: to the focused widget.
    static QWidget* focused() { return QApplication::focusWidget(); }
    // A key as the Russian layout sends it: the character it prints there and the place
    // of the key on the keyboard, numbered as the platform numbers it.
    static void pressRussian(QWidget* target, char16_t letter, quint32 keyCode)
    {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, Qt::Key(QChar(letter).toUpper().unicode()), Qt::NoModifier, keyCode, 0, 0,
                QString(QChar(letter)));
            QApplication::sendEvent(target, &event);
        }
    }
    StateMapWindow* openMap()
    {
        trigger("MapAction");
        auto* map = form.findChild<StateMapWindow*>();
        if (!QTest::qWaitForWindowActive(map) || !QTest::qWaitFor([&] { return map->isAncestorOf(focused()); }))
            return nullptr;
        return map;
    }
};

TEST_F(MoveKeys, DigitsAndLetterPairsMakeTheMovesOnThePictureAndTheButtons)
{
    QWidget* picture = widget("RightPanel");
    ASSERT_TRUE(QTest::qWaitFor([&] { return picture->hasFocus(); })) << "the keys work without Tab";
    QTest::keyClicks(picture, QStringLiteral("2bc"));
    EXPECT_EQ(amounts(), (std::array{8, 2, 3}));
    typeCyrillic(picture, u'\u0441');  // с
    typeCyrillic(picture, u'\u0412');  // В
    EXPECT_EQ(amounts(), (std::array{8, 5, 0}));
    QTest::keyClick(picture, Qt::Key_1, Qt::ControlModifier);
    QTest::keyClick(picture, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(lines(), (Lines{"Наполни B", "B->C", "C->B"})) << "Ctrl and Alt keys are no moves";

    // A focused button passes the keys up to its panel.
    auto* button = form.findChild<QPushButton*>(QStringLiteral("BitBtn1"));
    button->setFocus();
    QTest::keyClicks(button, QStringLiteral("6AC"));
    EXPECT_EQ(amounts(), (std::array{5, 5, 3}));
    EXPECT_EQ(lines().back(), "A->C");
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(MoveKeys, TheCommandListTakesTheMovesAndKeepsItsOwnKeys)
{
    QTest::keyClicks(focused(), QStringLiteral("2bc"));
    auto* list = form.findChild<QListView*>(QStringLiteral("CommandsBox"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    ASSERT_EQ(focused(), list);
    EXPECT_EQ(form.session().commands().selected(), 0);

    QTest::keyClick(focused(), Qt::Key_Down);
    EXPECT_EQ(form.session().commands().selected(), 1) << "the arrows still move in the list";
    QTest::keyClick(focused(), Qt::Key_Home);
    EXPECT_EQ(form.session().commands().selected(), 0);

    QTest::keyClicks(focused(), QStringLiteral("3"));
    typeCyrillic(focused(), u'\u0441');  // с
    typeCyrillic(focused(), u'\u0430');  // а
    QTest::keyClicks(focused(), QStringLiteral("ab"));
    EXPECT_EQ(lines(), (Lines{"Наполни B", "B->C", "Наполни C", "C->A", "A->B"}));
    EXPECT_EQ(focused(), list);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(MoveKeys, TheStateMapPassesTheMovesAndTheSolutionKeysToTheTrainer)
{
    ASSERT_NE(openMap(), nullptr);
    QTest::keyClicks(focused(), QStringLiteral("6ab"));
    typeCyrillic(focused(), u'\u0412');  // В
    typeCyrillic(focused(), u'\u0421');  // С
    EXPECT_EQ(lines(), (Lines{"Вылей C", "A->B", "B->C"}));
    EXPECT_EQ(amounts(), (std::array{3, 2, 3}));

    QTest::keyClick(focused(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(amounts(), (std::array{3, 5, 0}));
    QTest::keyClick(focused(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(amounts(), (std::array{3, 2, 3}));
    dialogs.goals.push_back(litrion::SolverGoal::anyVessel(4));
    QTest::keyClick(focused(), Qt::Key_H, Qt::ControlModifier);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Подсказка 1 из 3."))) << dialogs.messages[0].toStdString();
    EXPECT_TRUE(form.findChild<StateMapWindow*>()->isVisible());
}

TEST_F(MoveKeys, TheStateMapClosesOnEscapeCtrlWAndCtrlM)
{
    const QKeyCombination keys[] = {Qt::Key_Escape, Qt::CTRL | Qt::Key_W, Qt::CTRL | Qt::Key_M};
    for (const QKeyCombination key : keys) {
        StateMapWindow* map = openMap();
        ASSERT_NE(map, nullptr);
        QTest::keyClick(focused(), key.key(), key.keyboardModifiers());
        EXPECT_FALSE(map->isVisible()) << QKeySequence(key).toString().toStdString();
    }
    EXPECT_TRUE(lines().empty());
}

// Under the Russian layout the keys printed A, B and C type ф, и and с; by their place
// they still name A, B and C, while the Cyrillic look-alikes on other keys keep working.
TEST_F(MoveKeys, TheKeysPrintedABCPourInTheRussianLayout)
{
#if defined(Q_OS_WIN)
    constexpr quint32 KeyA = 0x1E, KeyB = 0x30, KeyC = 0x2E, KeyD = 0x20;
#else
    constexpr quint32 KeyA = 38, KeyB = 56, KeyC = 54, KeyD = 40;  // XKB key codes
#endif
    QWidget* picture = widget("RightPanel");
    ASSERT_TRUE(QTest::qWaitFor([&] { return picture->hasFocus(); }));
    pressRussian(focused(), u'\u0444', KeyA);  // ф
    pressRussian(focused(), u'\u0438', KeyB);  // и
    pressRussian(focused(), u'\u0438', KeyB);
    pressRussian(focused(), u'\u0441', KeyC);  // с
    pressRussian(focused(), u'\u0432', KeyD);  // в, the key printed D
    pressRussian(focused(), u'\u0424', KeyA);  // Ф, with Shift
    EXPECT_EQ(lines(), (Lines{"A->B", "B->C", "B->A"}));
    EXPECT_EQ(amounts(), (std::array{5, 0, 3}));
    // A letter a program types with no key behind it is taken as it is: ф names nothing.
    typeCyrillic(focused(), u'\u0444');
    typeCyrillic(focused(), u'\u0438');
    EXPECT_EQ(lines().size(), 3u);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(MoveKeys, TheButtonsNameTheirKeysAndTheActionsKeepNoShortcut)
{
    EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->toolTip(), QStringLiteral("Клавиша 1"));
    EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("BitBtn7"))->toolTip(), QStringLiteral("Клавиши A, затем B (в русской раскладке те же клавиши: Ф, затем И)"));
    for (const char* name : {"FillAAction", "EmptyCAction", "AtoBAction", "CtoBAction"})
        EXPECT_TRUE(action(name)->shortcut().isEmpty()) << name;
}

} // namespace
