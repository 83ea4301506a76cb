#pragma once

#include "platform/url/URL.h"

#include <QString>

/// The links that each request of the command has had launched, kept outside Nadrix: when Nadrix ends before it
/// answers, the command sends the request again, and the Nadrix that takes it skips what the other one launched.
class Deliveries {
public:
    /// Without a folder nothing is kept. Notes older than a resend could be are removed.
    explicit Deliveries(QString folder);

    /// Where the session keeps them: it outlives Nadrix, and not the login.
    static QString sessionFolder();

    /// Takes from `urls` the links that were launched for this request before.
    void dropLaunched(const QString &delivery, QList<URL> &urls) const;
    /// Before the launch starts: a Nadrix that ends in between loses the link rather than open it twice.
    void noteLaunching(const QString &delivery, const QList<URL> &urls) const;

    void forget(const QString &delivery) const;

private:
    QString pathOf(const QString &delivery) const;

    QString m_folder;
};
