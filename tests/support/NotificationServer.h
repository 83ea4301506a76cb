#pragma once

#include <QStringList>

/// The real dunst on the throwaway desktop, which needs a display.
class NotificationServer {
public:
    NotificationServer();

    /// Of every notice so far, oldest first.
    QStringList titles() const;
    /// As they were sent, which for dunst is markup.
    QStringList bodies() const;
    /// How many notices are on screen or waiting for room there.
    int shownCount() const;
    /// Presses a button of the notice whose title holds this word.
    void press(const QString &button, const QString &word) const;
};
