#pragma once

#include "platform/url/URL.h"

#include <QTcpServer>

/// A web server on 127.0.0.1. An answer is looked up under "METHOD /target" and then under "/target"; without one the
/// server stays silent.
class LoopbackServer : public QTcpServer {
public:
    LoopbackServer();

    URL url(const QString &target) const;

    void serve(const QByteArray &target, const QByteArray &body, const QByteArray &headers = "Content-Type: text/html");
    /// `head` is the status and any headers. The body that it announces never comes.
    void answer(const QByteArray &target, const QByteArray &head);

    /// The head of each request so far.
    QByteArrayList requests;

private:
    QHash<QByteArray, QByteArray> m_answers;
};
