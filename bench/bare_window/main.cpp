// The yardstick of the start-up benchmark: a Qt program that opens one window
// and ends as soon as it is shown.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget w;
    w.resize(1024, 700);
    w.show();
    QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
