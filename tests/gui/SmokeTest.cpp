#include <gtest/gtest.h>

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "TempFiles.h"
#include "unit1.h"

namespace {

// Waits for the next modal window of type T and hands it to `answer`, from inside its event loop.
template <typename T>
void answerNextModal(std::function<void(T*)> answer)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        if (auto* modal = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            answer(modal);
        }
    });
    timer->start();
}

void chooseInFileDialog(const QString& path, QStringList* filters)
{
    answerNextModal<QFileDialog>([path, filters](QFileDialog* dialog) {
        *filters = dialog->nameFilters();
        // As a user types the name and presses Open or Save.
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
        static_cast<QDialog*>(dialog)->accept();
    });
}

// The real widgets, end to end: the file dialogs and the message box are answered as a user would.
TEST(Smoke, RealDialogsLoadATaskSaveAndReportAnError)
{
    TempFiles files;
    const QString task = files.write("t1.ltsk", "Задача\n8\n5\n3\n");
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    QStringList filters;
    chooseInFileDialog(task, &filters);
    form.findChild<QAction*>(QStringLiteral("LoadTaskAction"))->trigger();
    EXPECT_EQ(filters, QStringList{QStringLiteral("Задания (*.ltsk)")});
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Литрион - ") + task);
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("TopPanel"))->text(), QStringLiteral("Задача"));

    form.findChild<QAction*>(QStringLiteral("FillAAction"))->trigger();
    const QString saved = files.path("t1.lprg");
    chooseInFileDialog(saved, &filters);
    form.findChild<QAction*>(QStringLiteral("SaveProgramAction"))->trigger();
    EXPECT_EQ(filters, QStringList{QStringLiteral("Алгоритм (*.lprg)")});
    EXPECT_EQ(TempFiles::read(saved), "Наполни A\r\n");

    form.Buckets[2].MaxWater = 0;
    QString shown;
    answerNextModal<QMessageBox>([&shown](QMessageBox* box) {
        shown = box->windowTitle() + ": " + box->text();
        box->button(QMessageBox::Ok)->click();
    });
    form.findChild<QAction*>(QStringLiteral("FillCAction"))->trigger();
    EXPECT_EQ(shown, QStringLiteral("Литрион: Не могу"));
}

} // namespace
