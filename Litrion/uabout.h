#pragma once

#include <QDialog>
#include <QUrl>
#include <cstdint>
#include <functional>
#include <vector>

#include "uAppVersion.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The About window: the program's name and version, the author, two links, and
// the sayings shown one at a time, each once before any is shown again.
class TAboutForm : public QDialog {
    Q_OBJECT
public:
    // A uniform random integer in [0, n).
    using TRandom = std::function<int(int n)>;
    // Opens a web address with the desktop's default handler.
    using TUrlOpener = std::function<void(const QString& address)>;
    // Fills the version info; throws TVersionError when there is no usable record.
    using TVersionLoader = std::function<void(litrion::TVersionInfo&)>;

    explicit TAboutForm(QWidget* parent = nullptr, TVersionLoader loadVersion = LoadOwnVersion);

    void SetRandom(TRandom random) { FRandom = std::move(random); }
    void SetUrlOpener(TUrlOpener opener) { FUrlOpener = std::move(opener); }

    void FormShow();
    void PrevBtnClick();
    void NextBtnClick();
    void Label5Click();
    void Label7Click();

    const std::vector<std::int32_t>& showCounters() const { return ShowCounters; }
    const std::vector<std::int32_t>& history() const { return History; }
    std::int32_t historyPointer() const { return HistoryPointer; }

    static void LoadOwnVersion(litrion::TVersionInfo& info) { info.Load(); }
    // The address a link label's text stands for; the text may leave out the scheme.
    static QUrl LinkUrl(const QString& text);
    // The room a label keeps free at the window's right edge.
    static constexpr int EdgeGap = 12;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate(const TVersionLoader& loadVersion);
    void ShowNext();

    void buildControls();
    QLabel* makeLabel(const char* name, const QRect& geometry, const QString& text);
    QLabel* makeLink(const char* name, const QRect& geometry, const QString& address);
    void keepClearOfEdge(QLabel* label);
    QPushButton* makeStepButton(const char* name, const QRect& geometry, const QString& caption);
    void showWords(std::int32_t index);

    litrion::TVersionInfo VersionInfo;
    bool FVersionLoaded = false;
    std::vector<std::int32_t> ShowCounters;
    std::vector<std::int32_t> History;
    std::int32_t HistoryPointer = -1;
    TRandom FRandom;
    TUrlOpener FUrlOpener;

    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label6 = nullptr;
    QPushButton* PrevBtn = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* NextBtn = nullptr;
    QPushButton* BitBtn1 = nullptr;
};
