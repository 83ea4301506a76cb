/*
 * Uses ownership of a bus name as the lock: the process that gets the name carries on, and a later
 * one calls Reopen on the owner instead.
 */
#include "platform/bus/SingleInstance.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QTimer>

void SingleInstance::Quit() {
    // After the answer.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(); });
}

bool SingleInstance::claim(const QString &name) {
    const QString path = "/app/tarvelin/Nadrix/Companion";
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The object comes before the name, so whoever finds the name taken can already reach Reopen.
    bus.registerObject(path, this, QDBusConnection::ExportAllSlots);
    if (!bus.isConnected() || bus.registerService(name))
        return true;
    const QDBusMessage reply = bus.call(QDBusMessage::createMethodCall(name, path, {}, "Reopen"));
    // The other one may just have ended.
    return reply.type() == QDBusMessage::ErrorMessage && bus.registerService(name);
}
