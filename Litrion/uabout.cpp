/*
 * Builds the About dialog at fixed 96-DPI positions and fills it with the program's name and
 * version, the author, the year, two clickable addresses and the sayings. The constructor lays out
 * the controls; FormCreate then loads the version and resets the show counters and the
 * clock-seeded random source, which SetRandom can replace. Each show that is not spontaneous
 * clears the history and shows a saying picked from those shown fewest times. The arrow buttons
 * walk back and forth through this history and draw a new saying only past its end. An event
 * filter turns clicks on the link labels into calls of a replaceable address opener.
 */
#include "uabout.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>
#include <chrono>
#include <limits>
#include <random>

#include "Bytes.h"
#include "Words.h"

namespace {

// Layout at 96 DPI. The window cannot be resized, so the controls' anchors never come into play.
constexpr QPoint FormPosition{391, 207};
constexpr QSize FormClientSize{426, 330};
constexpr QRect Label1Rect{51, 18, 115, 15};
constexpr QRect Label3Rect{51, 38, 276, 15};
constexpr QRect Label2Rect{51, 64, 35, 15};
constexpr QRect Label5Rect{51, 88, 91, 15};
constexpr QRect Label7Rect{160, 88, 124, 15};
constexpr QRect Label6Rect{51, 141, 86, 15};
constexpr QRect PrevBtnRect{26, 160, 24, 103};
constexpr QRect Memo1Rect{50, 160, 330, 103};
constexpr QRect NextBtnRect{378, 160, 24, 103};
constexpr QRect BitBtn1Rect{90, 282, 242, 30};
// A larger pixel size so the single-character arrows are easy to read on the tall, narrow step
// buttons.
constexpr int StepButtonFontPixels = 20;

const QString ProgramName = QStringLiteral("Программа Литрион");

// Each dialog gets a different sequence because the seed is taken from the clock. n must be
// positive, since the distribution's range [0, n−1] must not be empty.
TAboutForm::TRandom clockSeededRandom()
{
    const auto seed = static_cast<std::mt19937::result_type>(
        std::chrono::system_clock::now().time_since_epoch().count());
    return [engine = std::mt19937(seed)](int n) mutable {
        return std::uniform_int_distribution<int>(0, n - 1)(engine);
    };
}

void openInBrowser(const QString& address)
{
    QDesktopServices::openUrl(TAboutForm::LinkUrl(address));
}

} // namespace

// The default opener hands the address to the desktop through LinkUrl, and the default loader
// reads the program's own version record.
TAboutForm::TAboutForm(QWidget* parent, TVersionLoader loadVersion)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , FUrlOpener(openInBrowser)
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("О программе"));
    // A fixed size and position, matching the fixed control rectangles below.
    setFixedSize(FormClientSize);
    move(FormPosition);
    buildControls();
    FormCreate(loadVersion);
}

// The labels show bare host names; the pages are only ever fetched over TLS.
QUrl TAboutForm::LinkUrl(const QString& text)
{
    // fromUserInput gives a bare host name an http scheme; setScheme then replaces it, so an
    // address written with http also becomes https.
    QUrl url = QUrl::fromUserInput(text);
    url.setScheme(QStringLiteral("https"));
    return url;
}

void TAboutForm::buildControls()
{
    Label1 = makeLabel("Label1", Label1Rect, ProgramName);
    Label3 = makeLabel("Label3", Label3Rect, QStringLiteral("Автор программы: ") + QStringLiteral(LITRION_AUTHOR));
    Label2 = makeLabel("Label2", Label2Rect, QStringLiteral("2023 г."));
    Label5 = makeLink("Label5", Label5Rect, QStringLiteral(LITRION_HOME_URL));
    Label7 = makeLink("Label7", Label7Rect, QStringLiteral(LITRION_REFERENCE_URL));
    // Only this label is checked: it starts furthest right, at x 160, and holds the longer text.
    keepClearOfEdge(Label7);
    Label6 = makeLabel("Label6", Label6Rect, QStringLiteral("Мудрые мысли"));

    PrevBtn = makeStepButton("PrevBtn", PrevBtnRect, QStringLiteral("<"));
    connect(PrevBtn, &QPushButton::clicked, this, &TAboutForm::PrevBtnClick);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(Memo1Rect);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette memoPalette = Memo1->palette();
    // The memo's background takes the button colour, so the read-only sayings do not look like an
    // input field.
    memoPalette.setColor(QPalette::Base, memoPalette.color(QPalette::Button));
    Memo1->setPalette(memoPalette);

    NextBtn = makeStepButton("NextBtn", NextBtnRect, QStringLiteral(">"));
    connect(NextBtn, &QPushButton::clicked, this, &TAboutForm::NextBtnClick);

    // Qt's own OK button, in the language of Qt's installed translation.
    const QDialogButtonBox standard(QDialogButtonBox::Ok);
    const QPushButton* ok = standard.button(QDialogButtonBox::Ok);
    // Only the icon and text are copied, since the temporary button box is destroyed when this
    // function returns.
    BitBtn1 = new QPushButton(ok->icon(), ok->text(), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(BitBtn1Rect);
    BitBtn1->setDefault(true);
    BitBtn1->setFocus();
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

// Labels size themselves to their text, as auto-sized labels do, but never below their laid-out size.
QLabel* TAboutForm::makeLabel(const char* name, const QRect& geometry, const QString& text)
{
    auto* label = new QLabel(text, this);
    // The author's name and the addresses are settings of the build, shown as written.
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setMinimumSize(geometry.size());
    label->adjustSize();
    return label;
}

QLabel* TAboutForm::makeLink(const char* name, const QRect& geometry, const QString& address)
{
    QLabel* label = makeLabel(name, geometry, address);
    label->setCursor(Qt::PointingHandCursor);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Link));
    label->setPalette(palette);
    label->installEventFilter(this);
    return label;
}

// A label that sized itself past the window's edge (a long address, a font that runs
// wider at a higher scale) keeps its place and takes a smaller font.
void TAboutForm::keepClearOfEdge(QLabel* label)
{
    const int right = width() - EdgeGap;
    QFont font = label->font();
    // The size steps down one pixel at a time from the font's actual pixel size. QFontInfo is used
    // because a font set in points reports pixelSize −1. The minimum width is cleared so
    // adjustSize can shrink the label, and the loop stops at 1 pixel even if the label still
    // overflows. Example: width 426 minus EdgeGap 12 gives 414, so shrinking goes on until the
    // label's right edge is at most 413.
    while (label->geometry().right() + 1 > right && font.pixelSize() != 1) {
        font.setPixelSize(std::max(1, QFontInfo(font).pixelSize() - 1));
        label->setFont(font);
        label->setMinimumWidth(0);
        label->adjustSize();
    }
}

QPushButton* TAboutForm::makeStepButton(const char* name, const QRect& geometry, const QString& caption)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    QFont font = button->font();
    font.setPixelSize(StepButtonFontPixels);
    button->setFont(font);
    return button;
}

void TAboutForm::FormCreate(const TVersionLoader& loadVersion)
{
    try {
        loadVersion(VersionInfo);
        // On success the title reads the program name, a space and the file version.
        const QString version = QString::fromStdString(VersionInfo.FixedInfo().FileVersion().ToString());
        Label1->setText(ProgramName + QLatin1Char(' ') + version);
        Label1->adjustSize();
    } catch (const litrion::TVersionError&) {
        // Without a readable record the title goes without a version.
    }
    // One counter per saying, all zero. They are reset only here, so the even rotation carries
    // over from one opening of the dialog to the next.
    ShowCounters.assign(WordsCount, 0);
    FRandom = clockSeededRandom();
}

void TAboutForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system (restoring from minimised), not from opening.
    if (!event->spontaneous())
        FormShow();
}

void TAboutForm::FormShow()
{
    // The history starts fresh on each opening while the counters are kept, so a reopened dialog
    // goes on with sayings shown less often.
    History.clear();
    HistoryPointer = -1;
    ShowNext();
}

void TAboutForm::ShowNext()
{
    // While the pointer is behind the end of the history, Next shows the following entry again
    // without drawing or counting.
    const auto lastIndex = static_cast<std::int32_t>(History.size()) - 1;
    if (HistoryPointer < lastIndex) {
        ++HistoryPointer;
        showWords(History[static_cast<std::size_t>(HistoryPointer)]);
        return;
    }
    // Only sayings with the fewest shows are accepted. With counters [1, 0, 1] only index 1 can
    // come out, so each saying appears once before any appears twice. Values outside [0,
    // WordsCount) from a replaced random source are drawn again.
    std::int32_t MinShows = std::numeric_limits<std::int32_t>::max();
    for (const std::int32_t shows : ShowCounters)
        MinShows = std::min(MinShows, shows);
    std::int32_t WordsNum = 0;
    do {
        WordsNum = FRandom(WordsCount);
    } while (WordsNum < 0 || WordsNum >= WordsCount || ShowCounters[static_cast<std::size_t>(WordsNum)] != MinShows);
    ++ShowCounters[static_cast<std::size_t>(WordsNum)];
    History.push_back(WordsNum);
    // lastIndex + 1 is the index of the entry just appended.
    HistoryPointer = lastIndex + 1;
    showWords(WordsNum);
}

void TAboutForm::NextBtnClick()
{
    ShowNext();
}

void TAboutForm::PrevBtnClick()
{
    // At the first entry, or with no history, Prev does nothing.
    if (HistoryPointer <= 0)
        return;
    --HistoryPointer;
    showWords(History[static_cast<std::size_t>(HistoryPointer)]);
}

void TAboutForm::showWords(std::int32_t index)
{
    Memo1->setPlainText(fromBytes(Words[static_cast<std::size_t>(index)]));
}

void TAboutForm::Label5Click()
{
    // The label's own text is the address. The default opener adds the https scheme through
    // LinkUrl.
    FUrlOpener(Label5->text());
}

void TAboutForm::Label7Click()
{
    FUrlOpener(Label7->text());
}

// Labels have no click signal: a left-button release over a link label is its click.
bool TAboutForm::eventFilter(QObject* watched, QEvent* event)
{
    // The release must land inside the label, so pressing on a link and dragging off does not open
    // it. Handled releases return true and stop there; every other event goes on to QDialog.
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* label = qobject_cast<QLabel*>(watched);
        if (mouse->button() == Qt::LeftButton && label != nullptr && label->rect().contains(mouse->position().toPoint())) {
            if (label == Label5)
                Label5Click();
            else if (label == Label7)
                Label7Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
