#include "Sorvath/widget/HistoryWidget.h"
#include "platform/defaults/UserDefaults.h"
#include "ui/desktop/WidgetHost.h"

int main(int, char **argv) {
    return runCompanion(argv[0], "Sorvath",
                        [] { return std::make_unique<WidgetHost>(historyWidget(), UserDefaults::standard()); });
}
