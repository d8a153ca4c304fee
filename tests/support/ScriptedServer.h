#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

// A loopback HTTP server whose answers each test sets per command; it records every request
// with its form fields in order.
class ScriptedServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QString method;
        QString path;
        QString command;
        QList<QPair<QString, QString>> fields;
        QByteArray body;
        // Header lines in the order received, names as sent.
        QList<QPair<QString, QString>> headers;

        QStringList names() const;
        QString value(const QString& name) const;
    };

    ScriptedServer();
    ~ScriptedServer() override;

    // "http://127.0.0.1:PORT/"
    QString baseAddress() const;
    QString apiAddress() const { return baseAddress() + QStringLiteral("api/"); }

    using Headers = QList<QPair<QByteArray, QByteArray>>;
    // The answer for a command (the path after "/api/", or any other path), with extra headers.
    void answer(const QString& command, const QByteArray& body, int status = 200,
                const Headers& headers = {});
    void answer(const QString& command, const QString& body, int status = 200,
                const Headers& headers = {}) {
        answer(command, body.toUtf8(), status, headers);
    }
    // The connection is dropped without an answer.
    void dropConnection(const QString& command);
    // Answers of this command wait until release() is called.
    void hold(const QString& command);
    // Answers the first `count` held requests (all when negative) with the current script.
    void release(const QString& command, int count = -1);

    // Stops taking connections (a client's connection is refused), and takes them again on the
    // same port.
    void stopListening() { m_server.close(); }
    bool listenAgain();

    QList<Request> requests;
    QList<Request> requestsFor(const QString& command) const;
    int count(const QString& command) const {
        return static_cast<int>(requestsFor(command).size());
    }
    // Waits (running the event loop) until `command` has been received `times` times.
    bool waitFor(const QString& command, int times = 1, int timeoutMs = 5000);

private:
    struct Script {
        QByteArray body;
        int status = 200;
        bool drop = false;
        Headers headers;
    };
    void onConnection();
    void onReadable(QTcpSocket* socket);
    void respond(QTcpSocket* socket, const Request& request);
    static void send(QTcpSocket* socket, int status, const QByteArray& body,
                     const Headers& headers = {});

    QTcpServer m_server;
    quint16 m_port = 0;
    QHash<QString, Script> m_scripts;
    // A held client may hang up before its answer is released.
    QHash<QString, QList<QPair<QPointer<QTcpSocket>, Request>>> m_held;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};
