/*
 * Tests the About dialog TAboutForm: its version title, fixed layout and control settings, the
 * https links on two labels, and its rotation of short texts from Words. The fixture injects a
 * seeded random function so choices repeat, and it reads back the form's history of shown indices,
 * its pointer into that history and its per-text show counters. Showing the form picks a first
 * text, and the arrow buttons step through history or, past its end, pick a new least-shown text.
 * Reopening starts a fresh history while the counters carry over.
 */
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <numeric>
#include <random>
#include <set>

#include "Words.h"
#include "uabout.h"

namespace {

// Turns an index into Words into the QString the memo should hold; the index must lie inside
// Words.
QString wordsText(std::int32_t index)
{
    const std::string_view text = Words[static_cast<std::size_t>(index)];
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

class AboutFormTest : public ::testing::Test {
protected:
    AboutFormTest()
    {
        // A fixed-seed engine gives the same choices on every run, and the function must return a
        // value from 0 to n - 1.
        form.SetRandom([engine = std::mt19937(20230101)](int n) mutable {
            return std::uniform_int_distribution<int>(0, n - 1)(engine);
        });
    }

    // Finds a child by object name and throws instead of returning null, so a renamed control
    // fails the test under its own name.
    template <typename T>
    T* control(const char* name)
    {
        T* c = form.findChild<T*>(QString::fromLatin1(name));
        if (c == nullptr)
            throw std::logic_error(name);
        return c;
    }

    QString memoText() { return control<QPlainTextEdit>("Memo1")->toPlainText(); }
    // at() throws if the position is past the end of the history.
    QString shownHistoryText(std::size_t at) { return wordsText(form.history().at(at)); }
    // Equals the number of texts shown since the form was built, across all openings.
    int countersSum() const
    {
        return std::accumulate(form.showCounters().begin(), form.showCounters().end(), 0);
    }
    void clickNext() { QTest::mouseClick(control<QPushButton>("NextBtn"), Qt::LeftButton); }
    void clickPrev() { QTest::mouseClick(control<QPushButton>("PrevBtn"), Qt::LeftButton); }

    TAboutForm form;
};

} // namespace

TEST(AboutForm, TitleCarriesVersionFromRecord)
{
    const TAboutForm form;
    // The title is Label1, with the version following the program's name.
    EXPECT_EQ(form.findChild<QLabel*>("Label1")->text(), QStringLiteral("Программа Литрион 1.0.0.0"));
}

TEST(AboutForm, TitleWithoutVersionWhenRecordIsUnusable)
{
    const std::vector<std::uint8_t> broken(40, 0);
    // The first loader throws TVersionError, and the second hands Load a buffer it cannot use. In
    // both cases the title drops the version.
    const TAboutForm::TVersionLoader loaders[] = {
        [](litrion::TVersionInfo&) { throw litrion::TVersionError("missing"); },
        [&](litrion::TVersionInfo& info) { info.Load(broken); },
    };
    for (const auto& load : loaders) {
        const TAboutForm form(nullptr, load);
        EXPECT_EQ(form.findChild<QLabel*>("Label1")->text(), QStringLiteral("Программа Литрион"));
        // Every text has a counter, and none is raised before the form is shown.
        EXPECT_EQ(form.showCounters(), std::vector<std::int32_t>(WordsCount, 0));
    }
}

TEST_F(AboutFormTest, WindowLayout)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("О программе"));
    EXPECT_EQ(form.size(), QSize(426, 330));
    // Equal minimum and maximum sizes keep the window from being resized.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());

    const struct {
        const char* name;
        QRect geometry;
    } fixed[] = {
        {"PrevBtn", {26, 160, 24, 103}},
        {"Memo1", {50, 160, 330, 103}},
        {"NextBtn", {378, 160, 24, 103}},
        {"BitBtn1", {90, 282, 242, 30}},
    };
    // These four controls must sit exactly at the given rectangles.
    for (const auto& c : fixed)
        EXPECT_EQ(control<QWidget>(c.name)->geometry(), c.geometry) << c.name;

    // Labels grow with their text but stay where they were put.
    const struct {
        const char* name;
        QRect geometry;
        QString text;
    } labels[] = {
        {"Label1", {51, 18, 115, 15}, {}},
        {"Label3", {51, 38, 276, 15}, {}},
        {"Label2", {51, 64, 35, 15}, QStringLiteral("2023 г.")},
        {"Label5", {51, 88, 91, 15}, {}},
        {"Label7", {160, 88, 124, 15}, {}},
        {"Label6", {51, 141, 86, 15}, QStringLiteral("Мудрые мысли")},
    };
    // A label may grow past its set size but not shrink below it, must be wide enough for its
    // whole text, and keeps its top-left corner.
    for (const auto& c : labels) {
        const auto* label = control<QLabel>(c.name);
        EXPECT_EQ(label->pos(), c.geometry.topLeft()) << c.name;
        EXPECT_GE(label->width(), c.geometry.width()) << c.name;
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << c.name;
        EXPECT_GE(label->height(), c.geometry.height()) << c.name;
        if (!c.text.isEmpty()) {
            EXPECT_EQ(label->text(), c.text) << c.name;
        }
    }
    EXPECT_TRUE(control<QLabel>("Label3")->text().startsWith(QStringLiteral("Автор программы: ")));
    // The prefix is 17 characters long, so the author line must hold something after it.
    EXPECT_GT(control<QLabel>("Label3")->text().size(), 17);
}

TEST_F(AboutFormTest, ControlSettings)
{
    for (const char* name : {"PrevBtn", "NextBtn"})
        EXPECT_EQ(control<QPushButton>(name)->font().pixelSize(), 20) << name;
    EXPECT_EQ(control<QPushButton>("PrevBtn")->text(), QStringLiteral("<"));
    EXPECT_EQ(control<QPushButton>("NextBtn")->text(), QStringLiteral(">"));

    const auto* memo = control<QPlainTextEdit>("Memo1");
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The memo's background matches the window's button colour.
    EXPECT_EQ(memo->palette().color(QPalette::Base), form.palette().color(QPalette::Button));

    for (const char* name : {"Label5", "Label7"}) {
        const auto* link = control<QLabel>(name);
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor) << name;
        EXPECT_EQ(link->palette().color(QPalette::WindowText), form.palette().color(QPalette::Link)) << name;
        // LinkUrl turns the label's text into an https address.
        EXPECT_EQ(TAboutForm::LinkUrl(link->text()), QUrl(QStringLiteral("https://") + link->text())) << name;
    }

    // A standard Ok button box supplies the text Qt gives an Ok button, which BitBtn1 must match.
    const QDialogButtonBox standard(QDialogButtonBox::Ok);
    const auto* ok = control<QPushButton>("BitBtn1");
    EXPECT_EQ(ok->text(), standard.button(QDialogButtonBox::Ok)->text());
    EXPECT_TRUE(ok->isDefault());
}

TEST_F(AboutFormTest, OkClosesAccepted)
{
    form.show();
    QTest::mouseClick(control<QPushButton>("BitBtn1"), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    // Clicking Ok hides the dialog and leaves Accepted as its result.
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(AboutFormTest, FirstOpeningShowsOneTextAndBackDoesNothing)
{
    // Before the first show there is no history, so the pointer is -1.
    EXPECT_EQ(form.historyPointer(), -1);
    form.show();
    ASSERT_EQ(form.history().size(), 1u);
    EXPECT_EQ(form.historyPointer(), 0);
    const QString first = memoText();
    EXPECT_EQ(first, shownHistoryText(0));

    // Prev at the first entry stays put and chooses nothing new.
    clickPrev();
    EXPECT_EQ(form.historyPointer(), 0);
    EXPECT_EQ(memoText(), first);
    EXPECT_EQ(form.history().size(), 1u);
    form.close();
}

TEST_F(AboutFormTest, StepsThroughHistoryWithoutChoosingAgain)
{
    // FormShow runs the showing logic without mapping the window.
    form.FormShow();
    for (int i = 0; i < 3; ++i)
        clickNext();
    ASSERT_EQ(form.history().size(), 4u);
    EXPECT_EQ(form.historyPointer(), 3);
    EXPECT_EQ(memoText(), shownHistoryText(3));
    // These copies are compared after stepping back, to prove nothing was chosen again.
    const auto counters = form.showCounters();
    const auto history = form.history();

    clickPrev();
    EXPECT_EQ(memoText(), shownHistoryText(2));
    clickPrev();
    EXPECT_EQ(memoText(), shownHistoryText(1));
    EXPECT_EQ(form.historyPointer(), 1);

    clickNext();
    EXPECT_EQ(memoText(), shownHistoryText(2));
    EXPECT_EQ(form.historyPointer(), 2);
    // Moving forward inside the history reuses stored entries, leaving both history and counters
    // unchanged.
    EXPECT_EQ(form.history(), history);
    EXPECT_EQ(form.showCounters(), counters);

    // Past the end of the history new texts are chosen again.
    clickNext();
    clickNext();
    EXPECT_EQ(form.history().size(), 5u);
    EXPECT_EQ(form.historyPointer(), 4);
    EXPECT_EQ(countersSum(), 5);
}

TEST_F(AboutFormTest, EveryTextOnceBeforeAnyRepeats)
{
    form.FormShow();
    std::set<QString> shown{memoText()};
    // WordsCount - 1 clicks after the first show reach every text once, because a text shown once
    // is never picked while any text is still at zero.
    for (int i = 1; i < WordsCount; ++i) {
        form.NextBtnClick();
        EXPECT_EQ(memoText(), shownHistoryText(static_cast<std::size_t>(i)));
        shown.insert(memoText());
    }
    EXPECT_EQ(shown.size(), static_cast<std::size_t>(WordsCount));
    EXPECT_EQ(form.showCounters(), std::vector<std::int32_t>(WordsCount, 1));

    form.NextBtnClick();
    EXPECT_EQ(form.history().size(), static_cast<std::size_t>(WordsCount + 1));
    // The next click starts a second round, so the chosen text's counter reaches 2.
    EXPECT_EQ(form.showCounters()[static_cast<std::size_t>(form.history().back())], 2);
    EXPECT_EQ(countersSum(), WordsCount + 1);
}

// Even a generator that keeps offering the same few values ends on a least-shown text.
TEST_F(AboutFormTest, ChoosesOnlyLeastShownWhateverTheGenerator)
{
    int calls = 0;
    // This generator returns each value seven times over, so it keeps offering texts already
    // shown. After 2 × WordsCount shows, the form must still have shown every text exactly twice.
    form.SetRandom([&calls](int n) { return (calls++ / 7) % n; });
    form.FormShow();
    for (int i = 1; i < 2 * WordsCount; ++i)
        form.NextBtnClick();
    EXPECT_EQ(form.showCounters(), std::vector<std::int32_t>(WordsCount, 2));
}

TEST_F(AboutFormTest, ReopeningStartsFreshHistoryWithLeastShownText)
{
    form.show();
    for (int i = 0; i < 5; ++i)
        clickNext();
    const std::vector<std::int32_t> before = form.history();
    form.close();

    form.show();
    ASSERT_EQ(form.history().size(), 1u);
    EXPECT_EQ(form.historyPointer(), 0);
    // The six texts of the last opening each have count 1, so the new first text must be a fresh
    // one. Its counter becomes 1, and 6 + 1 gives the 7 shows counted.
    EXPECT_EQ(std::count(before.begin(), before.end(), form.history()[0]), 0);
    EXPECT_EQ(form.showCounters()[static_cast<std::size_t>(form.history()[0])], 1);
    EXPECT_EQ(countersSum(), 7);
    EXPECT_EQ(memoText(), shownHistoryText(0));
    clickPrev();
    EXPECT_EQ(form.historyPointer(), 0);
    form.close();
}

TEST(AboutForm, LinksOpenOverHttps)
{
    // Text without a scheme gets https, an http scheme is replaced, and an https scheme is kept.
    const std::pair<const char*, const char*> cases[] = {
        {"litrion.github.io", "https://litrion.github.io"},
        {"en.wikipedia.org/wiki/Water_pouring_puzzle", "https://en.wikipedia.org/wiki/Water_pouring_puzzle"},
        {"http://example.org/a?b=1", "https://example.org/a?b=1"},
        {"https://example.org/", "https://example.org/"},
    };
    for (const auto& [text, address] : cases)
        EXPECT_EQ(TAboutForm::LinkUrl(QString::fromUtf8(text)).toString(), QString::fromUtf8(address)) << text;
}

TEST_F(AboutFormTest, LinkClickPassesLabelText)
{
    std::vector<QString> opened;
    // Replaces the opener so the test records each address instead of opening it.
    form.SetUrlOpener([&opened](const QString& address) { opened.push_back(address); });
    auto* home = control<QLabel>("Label5");
    auto* reference = control<QLabel>("Label7");
    form.show();

    QTest::mouseClick(home, Qt::LeftButton);
    // The right click opens nothing, so only the two left clicks are recorded, each with its own
    // label's text.
    QTest::mouseClick(reference, Qt::RightButton);
    QTest::mouseClick(reference, Qt::LeftButton);
    EXPECT_EQ(opened, (std::vector<QString>{home->text(), reference->text()}));
    EXPECT_NE(home->text(), reference->text());
    form.close();
}

TEST(Words, ThirtyFourDistinctShortTexts)
{
    // Words must hold 34 different texts, each 60 to 490 bytes long and valid UTF-8 that decodes
    // and re-encodes unchanged.
    std::set<std::string_view> distinct(Words.begin(), Words.end());
    EXPECT_EQ(distinct.size(), 34u);
    for (const std::string_view text : Words) {
        EXPECT_GE(text.size(), 60u) << text;
        EXPECT_LE(text.size(), 490u) << text;
        const QString decoded = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        EXPECT_EQ(decoded.toStdString(), text);
        EXPECT_FALSE(decoded.contains(QChar::ReplacementCharacter));
    }
}
