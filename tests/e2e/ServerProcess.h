#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

// A real solk-server with the demonstration vendor, on a free loopback port.
class ServerProcess {
public:
    ServerProcess();
    ~ServerProcess();
    bool start();
    // Stops the server, and starts it again on the same port and database (not seeded again).
    void stop();
    bool restart();
    // "http://127.0.0.1:PORT/"
    QString baseAddress() const { return m_base; }
    // The server's picture root.
    QString pictureRoot() const { return m_folder.filePath(QStringLiteral("pictures")); }
    // The server's database; a test may seed it before the start.
    QString databasePath() const { return m_folder.filePath(QStringLiteral("demo.db")); }

private:
    bool run(const QStringList& arguments);
    QTemporaryDir m_folder;
    QProcess m_process;
    QString m_base;
};

// nginx with the site of deploy/nginx in front of a server, run as the test user: its own prefix,
// pid, logs and temporary folders, on a free loopback port, serving HTTPS with the given
// certificate and key.
class NginxProxy {
public:
    NginxProxy();
    ~NginxProxy();
    // `upstream` as "127.0.0.1:PORT".
    bool start(const QString& upstream, const QString& certificate, const QString& key);
    // "https://127.0.0.1:PORT/"
    QString baseAddress() const;
    quint16 port() const { return m_port; }
    QString errorLog() const;

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    quint16 m_port = 0;
};
