#include "Plindor/picker/AppDelegate.h"

int main(int, char **argv) {
    return runCompanion(argv[0], "Plindor", [] {
        QApplication::setWindowIcon(QIcon(":/icons/" + QApplication::desktopFileName() + ".svg"));
        return std::make_unique<Plindor::AppDelegate>();
    });
}
