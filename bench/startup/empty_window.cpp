// The baseline of the start-up benchmark: a Qt program that shows one empty frameless tool
// window of the bar's default size and place, and does nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    window.setGeometry(9, 160, 624, 96);
    window.show();
    return QApplication::exec();
}
