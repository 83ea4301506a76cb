#pragma once

#include "platform/observation/Property.h"

class QDBusVariant;

/// Whether the user wants applications dark, as the desktop's settings portal or GTK_THEME says.
class Appearance : public QObject {
    Q_OBJECT

public:
    /// Asks the portal without waiting for it.
    explicit Appearance(QObject *parent);

    State<bool> prefersDark;

private Q_SLOTS:
    void takeValue(const QDBusVariant &value);
    void takeChange(const QString &group, const QString &key, const QDBusVariant &value);
};
