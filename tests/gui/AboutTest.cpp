#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <numeric>
#include <random>
#include <set>

#include "Words.h"
#include "uabout.h"

namespace {

QString wordsText(std::int32_t index)
{
    const std::string_view text = Words[static_cast<std::size_t>(index)];
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

class AboutFormTest : public ::testing::Test {
protected:
    AboutFormTest()
    {
        form.SetRandom([engine = std::mt19937(20230101)](int n) mutable {
            return std::uniform_int_distribution<int>(0, n - 1)(engine);
        });
    }

    template <typename T>
    T* control(const char* name)
    {
        T* c = form.findChild<T*>(QString::fromLatin1(name));
        if (c == nullptr)
            throw std::logic_error(name);
        return c;
    }

    QString memoText() { return control<QPlainTextEdit>("Memo1")->toPlainText(); }
    QString shownHistoryText(std::size_t at) { return wordsText(form.history().at(at)); }
    int countersSum() const
    {
        return std::accumulate(form.showCounters().begin(), form.showCounters().end(), 0);
    }
    void clickNext() { QTest::mouseClick(control<QPushButton>("NextBtn"), Qt::LeftButton); }
    void clickPrev() { QTest::mouseClick(control<QPushButton>("PrevBtn"), Qt::LeftButton); }

    TAboutForm form;
};

} // namespace

TEST_F(AboutFormTest, DebugSizes)
{
    for (const char* n : {"Label1", "Label3", "Label2", "Label5", "Label7", "Label6"}) {
        auto* l = control<QLabel>(n);
        qDebug() << n << l->geometry() << l->sizeHint() << l->text() << l->font();
    }
}
