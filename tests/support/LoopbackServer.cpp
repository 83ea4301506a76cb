/*
 * Answers HTTP requests from a table of prepared raw responses, on a loopback port that the system
 * picks. serve() and answer() fill the table, and the handler set up in the constructor records
 * each request and looks up its response.
 */
#include "tests/support/LoopbackServer.h"

#include <QTcpSocket>

LoopbackServer::LoopbackServer() {
    listen(QHostAddress::LocalHost);
    connect(this, &QTcpServer::newConnection, this, [this] {
        QTcpSocket *socket = nextPendingConnection();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            // peek() leaves the bytes in the socket, so a head that arrives in pieces is read
            // whole once its blank line is there.
            if (!socket->peek(socket->bytesAvailable()).contains("\r\n\r\n"))
                return;
            const QByteArrayList words = requests.emplaceBack(socket->readAll()).split(' ');
            socket->write(m_answers.value(words[0] + ' ' + words.value(1), m_answers.value(words.value(1))));
        });
    });
}

URL LoopbackServer::url(const QString &target) const {
    return URL::parse("http://127.0.0.1:" + QString::number(serverPort()) + target).value();
}

// `headers` needs at least one line and no final line break; an empty one would end the head
// before Content-Length.
void LoopbackServer::serve(const QByteArray &target, const QByteArray &body, const QByteArray &headers) {
    m_answers[target] =
        "HTTP/1.1 200 OK\r\n" + headers + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

void LoopbackServer::answer(const QByteArray &target, const QByteArray &head) {
    m_answers[target] = "HTTP/1.1 " + head + "\r\nContent-Length: 999999\r\n\r\n";
}
