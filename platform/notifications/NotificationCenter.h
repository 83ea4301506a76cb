#pragma once

#include "platform/process/Task.h"

#include <QHash>
#include <QObject>

struct NotificationRequest {
    QString title;
    /// Plain text.
    QString body;
    /// An identifier and a title for each button.
    QList<std::pair<QString, QString>> actions;
    /// Comes back with the answer.
    QString userInfo;
    /// Without sound and of low urgency, which desktops list but do not pop up.
    bool isQuiet = false;
};

/// The desktop's notification server: https://specifications.freedesktop.org/notification-spec/latest/
class NotificationCenter : public QObject {
    Q_OBJECT

public:
    NotificationCenter();

    /// False when the desktop has no server. Throws an Error when it has one that fails.
    Task<bool> requestAuthorization();
    /// The notice stays until the user deals with it. Throws an Error when the server does not take it.
    Task<> add(NotificationRequest request);

Q_SIGNALS:
    void responded(const QString &actionIdentifier, const QString &userInfo);

private Q_SLOTS:
    void takeAction(uint id, const QString &actionIdentifier);

private:
    QHash<uint, QString> m_userInfo;
};
