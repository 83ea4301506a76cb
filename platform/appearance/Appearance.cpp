/*
 * Keeps prefersDark in line with the desktop's colour scheme. GTK_THEME, if set, settles the value
 * once; otherwise the portal is asked over D-Bus and its change signal is followed. The first
 * answer and later changes both end in takeValue.
 */
#include "platform/appearance/Appearance.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

namespace {

// https://flatpak.github.io/xdg-desktop-portal/docs/doc-org.freedesktop.portal.Settings.html
const QString service = "org.freedesktop.portal.Desktop";
const QString path = "/org/freedesktop/portal/desktop";
const QString interface = "org.freedesktop.portal.Settings";
const QString appearanceGroup = "org.freedesktop.appearance";
const QString schemeKey = "color-scheme";
constexpr uint darkScheme = 1;

} // namespace

Appearance::Appearance(QObject *parent) : QObject(parent) {
    // "Adwaita:dark" gives true and "Adwaita" false. The portal is then left alone, so later
    // changes on the desktop have no effect.
    if (qEnvironmentVariableIsSet("GTK_THEME")) {
        prefersDark = qEnvironmentVariable("GTK_THEME").contains("dark", Qt::CaseInsensitive);
        return;
    }
    // The slots are found by the names of their parameter types.
    qRegisterMetaType<QDBusVariant>();
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Subscribed before the question is sent, so that a change in between is not missed.
    bus.connect({}, path, interface, "SettingChanged", this, SLOT(takeChange(QString, QString, QDBusVariant)));
    QDBusMessage question = QDBusMessage::createMethodCall(service, path, interface, "Read");
    bus.callWithCallback(question << appearanceGroup << schemeKey, this, SLOT(takeValue(QDBusVariant)));
}

void Appearance::takeValue(const QDBusVariant &value) {
    // The answer to "Read" is wrapped twice.
    if (value.variant().canConvert<QDBusVariant>())
        takeValue(value.variant().value<QDBusVariant>());
    else
        prefersDark = value.variant().toUInt() == darkScheme;
}

// The signal also reports other settings, which must not be read as a colour scheme.
void Appearance::takeChange(const QString &group, const QString &key, const QDBusVariant &value) {
    if (group == appearanceGroup && key == schemeKey)
        takeValue(value);
}
