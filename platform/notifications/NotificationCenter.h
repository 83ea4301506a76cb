#pragma once

#include "platform/process/Task.h"

#include <QHash>
#include <QObject>

class UserDefaults;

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
    /// What a run had on show is kept in `defaults`, where the next run finds it.
    explicit NotificationCenter(UserDefaults &defaults);
    /// Withdraws what is still shown: nobody would answer its buttons.
    ~NotificationCenter() override;

    /// False when the desktop has no server. Throws an Error when it has one that fails.
    Task<bool> requestAuthorization();
    /// Closes what a run that ended without withdrawing its notices, as after a crash, left on the server, and gives
    /// the user info of each notice that run had on show. Call it once authorised, before adding any.
    Task<QStringList> takeBackLeftovers();
    /// The notice stays until the user deals with it or it is withdrawn, and an answer closes it; it replaces one that
    /// is shown with the same user info. Throws an Error when the server does not take it.
    Task<> add(NotificationRequest request);
    /// The user info of each notice that is still shown.
    QStringList shown() const;
    void withdraw(const QString &userInfo);

Q_SIGNALS:
    void responded(const QString &actionIdentifier, const QString &userInfo);

private Q_SLOTS:
    void takeAction(uint id, const QString &actionIdentifier);
    void forget(uint id, uint reason);

private:
    /// Keeps what is shown in the defaults, where the next run finds it.
    void record() const;

    UserDefaults &m_defaults;
    QHash<uint, QString> m_userInfo;
    /// The unique bus name of the server, under which its ids hold.
    QString m_server;
};
