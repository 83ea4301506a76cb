#include "platform/workspace/DefaultsMonitor.h"

#include <gio/gio.h>

DefaultsMonitor &DefaultsMonitor::shared() {
    static DefaultsMonitor monitor;
    return monitor;
}

DefaultsMonitor::DefaultsMonitor() {
    // GIO watches the lists of defaults and the folders of desktop entries once it has read them, and reads them anew
    // before it tells.
    GAppInfoMonitor *monitor = g_app_info_monitor_get();
    g_signal_connect_swapped(monitor, "changed", G_CALLBACK(+[](DefaultsMonitor *self) { Q_EMIT self->changed(); }),
                             this);
}
