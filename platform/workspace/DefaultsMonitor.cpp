#include "platform/workspace/DefaultsMonitor.h"

#include <gio/gio.h>

DefaultsMonitor &DefaultsMonitor::shared() {
    static DefaultsMonitor monitor;
    return monitor;
}

DefaultsMonitor::DefaultsMonitor() {
    m_settling.setSingleShot(true);
    m_settling.setInterval(100);
    connect(&m_settling, &QTimer::timeout, this, &DefaultsMonitor::changed);
    // GIO watches the lists of defaults and the folders of desktop entries once it has read them, and reads them anew
    // before it tells.
    GAppInfoMonitor *monitor = g_app_info_monitor_get();
    g_signal_connect_swapped(monitor, "changed", G_CALLBACK(+[](DefaultsMonitor *self) { self->m_settling.start(); }),
                             this);
}
