#pragma once

#include <QTcpServer>
#include <QTcpSocket>

/// Answers by "METHOD /path" or by path alone, and stays silent for anything else. No body ever ends, unless
/// the answer brings its own.
class WebServer : public QTcpServer {
public:
    explicit WebServer(const QHash<QByteArray, QByteArray> &answers) {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, [this, answers] {
            QTcpSocket *socket = nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, [this, socket, answers] {
                if (!socket->peek(65536).contains("\r\n\r\n"))
                    return;
                const QByteArrayList words = requests.emplaceBack(socket->readAll()).split(' ');
                const QByteArray answer = answers.value(words[0] + ' ' + words[1], answers.value(words[1]));
                if (answer.contains("\r\n\r\n")) {
                    socket->write("HTTP/1.1 " + answer);
                    socket->disconnectFromHost();
                } else if (!answer.isEmpty()) {
                    socket->write("HTTP/1.1 " + answer + "\r\nSet-Cookie: id=1\r\nContent-Length: 999999\r\n\r\n");
                }
            });
        });
    }

    QString address() const { return QString("http://127.0.0.1:%1").arg(serverPort()); }

    QByteArrayList requests;
};
