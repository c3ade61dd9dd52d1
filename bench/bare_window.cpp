// The anchor of start-up: the least a Qt Widgets program does to open a window the
// size of the trainer's.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(807, 560);
    window.show();
    return QApplication::exec();
}
