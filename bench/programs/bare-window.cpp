// The least that any Qt Widgets program holds in memory.

#include <QApplication>
#include <QLabel>

int main(int argc, char **argv) {
    const QApplication application(argc, argv);
    QLabel window("Hello");
    window.show();
    return QApplication::exec();
}
