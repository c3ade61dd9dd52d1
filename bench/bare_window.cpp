// The anchor of start-up: a bare Qt Widgets window of the trainer's parts and size (a
// menu bar, twelve buttons, a list, a picture with text, a status bar) that reads no
// translation, no icon and no files.
#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

class Picture : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawRect(rect().adjusted(10, 10, -10, -10));
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("A 8 из 8"));
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    for (const char* title : {"Файл", "Правка", "Решение", "Справка"})
        window.menuBar()->addMenu(QString::fromUtf8(title))->addAction(QStringLiteral("Пункт"));
    auto* central = new QWidget(&window);
    auto* row = new QHBoxLayout(central);
    auto* buttons = new QVBoxLayout;
    for (int i = 0; i < 12; ++i)
        buttons->addWidget(new QPushButton(QStringLiteral("Кнопка %1").arg(i + 1), central));
    row->addLayout(buttons);
    row->addWidget(new QListWidget(central));
    row->addWidget(new Picture, 1);
    window.setCentralWidget(central);
    window.statusBar()->showMessage(QStringLiteral("Готово"));
    window.resize(807, 560);
    window.show();
    return QApplication::exec();
}
