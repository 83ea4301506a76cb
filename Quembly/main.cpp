#include "Quembly/widget/BrowserWidget.h"
#include "platform/defaults/UserDefaults.h"
#include "ui/desktop/WidgetHost.h"

int main(int, char **argv) {
    return runCompanion(argv[0], "Quembly",
                        [] { return std::make_unique<WidgetHost>(browserWidget(), UserDefaults::standard()); });
}
