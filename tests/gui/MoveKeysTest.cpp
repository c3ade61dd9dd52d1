#include <QPushButton>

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

TEST_F(MoveKeys, TheButtonsNameTheirKeysAndTheActionsKeepNoShortcut)
{
    EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->toolTip(), QStringLiteral("Клавиша 1"));
    EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("BitBtn7"))->toolTip(), QStringLiteral("Клавиши A, затем B"));
    for (const char* name : {"FillAAction", "EmptyCAction", "AtoBAction", "CtoBAction"})
        EXPECT_TRUE(action(name)->shortcut().isEmpty()) << name;
}

} // namespace
