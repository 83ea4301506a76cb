#pragma once

#include <QString>

#include <stdexcept>

/// A failure that carries a sentence for people.
class Error : public std::runtime_error {
public:
    explicit Error(const QString &description);

    /// "<what>: <the system's text for errorNumber>"
    static Error fromErrno(const QString &what, int errorNumber = errno);

    const QString &localizedDescription() const { return m_description; }

private:
    QString m_description;
};

/// The sentence of any exception, ours or a library's.
QString localizedDescription(const std::exception &error);
