// A bare window that repaints as often as the program ticks: the yardstick for memory and idle CPU.
#include <QApplication>
#include <QTimer>
#include <QWidget>

// The yardstick for the program's memory and idle CPU: a bare Qt window of
// the same size that repaints itself as often as the program ticks. Start-up
// is measured against plain_controls.cpp, which has the program's controls.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Varnelo empty window");
    window.resize(792, 573);
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &window, [&window] { window.update(); });
    timer.start(300);
    window.show();
    return QApplication::exec();
}
