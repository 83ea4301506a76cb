#include "platform/process/Environment.h"

#include <QHash>

namespace {

/// What each private variable was before; none when it was not set.
QHash<QString, std::optional<QString>> &replacedValues() {
    static QHash<QString, std::optional<QString>> values;
    return values;
}

} // namespace

void setPrivateVariable(const char *name, const QByteArray &value) {
    if (!replacedValues().contains(name))
        replacedValues()[name] =
            qEnvironmentVariableIsSet(name) ? std::optional(qEnvironmentVariable(name)) : std::nullopt;
    qputenv(name, value);
}

QProcessEnvironment sessionEnvironment() {
    auto environment = QProcessEnvironment::systemEnvironment();
    // Whoever started this process left these.
    for (const char *name :
         {"DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN", "DESKTOP_AUTOSTART_ID", "DBUS_STARTER_ADDRESS",
          "DBUS_STARTER_BUS_TYPE", "GIO_LAUNCHED_DESKTOP_FILE", "GIO_LAUNCHED_DESKTOP_FILE_PID"})
        environment.remove(name);
    for (const auto &[name, value] : replacedValues().asKeyValueRange()) {
        if (value)
            environment.insert(name, *value);
        else
            environment.remove(name);
    }
    return environment;
}
