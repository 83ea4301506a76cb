#include "platform/process/Environment.h"

QProcessEnvironment sessionEnvironment() {
    auto environment = QProcessEnvironment::systemEnvironment();
    // Whoever started this process left these.
    for (const char *name :
         {"DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN", "DESKTOP_AUTOSTART_ID", "DBUS_STARTER_ADDRESS",
          "DBUS_STARTER_BUS_TYPE", "GIO_LAUNCHED_DESKTOP_FILE", "GIO_LAUNCHED_DESKTOP_FILE_PID"})
        environment.remove(name);
    return environment;
}
