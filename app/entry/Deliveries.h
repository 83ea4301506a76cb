#pragma once

#include "platform/url/URL.h"

#include <QString>

#include <chrono>

/// Which links each request of the command has had launched, kept outside Nadrix: when Nadrix ends before it answers,
/// the command sends the request again, and the Nadrix that takes it skips what the other one launched.
///
/// A launched link leaves an empty file, named by a hash of the link, that the started process makes itself just
/// before its program runs: so the file exists exactly when the start happened, whenever Nadrix was killed.
class Deliveries {
public:
    /// The command sends again as soon as it finds Nadrix gone, and waits two minutes at most for an answer.
    static constexpr std::chrono::minutes longestResend{10};

    /// Without a folder nothing is kept. Requests older than a resend could be are removed.
    explicit Deliveries(QString folder);

    /// Where the session keeps them: it outlives Nadrix, and not the login. Only this user can reach it, also when the
    /// session names no runtime folder.
    static QString sessionFolder();

    /// Takes from `urls` the links that were launched for this request before, and returns them.
    QList<URL> dropLaunched(const QString &delivery, QList<URL> &urls) const;
    /// The files that the launch of these links is to make; see `Command::marks`.
    QByteArrayList marksFor(const QString &delivery, const QList<URL> &urls) const;
    /// Once the sender has its answer.
    void forget(const QString &delivery) const;

private:
    QString folderOf(const QString &delivery) const;

    QString m_folder;
};
