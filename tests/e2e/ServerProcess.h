#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A real solk-server with the demonstration vendor, on a free loopback port.
class ServerProcess {
public:
    ServerProcess();
    ~ServerProcess();
    bool start();
    // "http://127.0.0.1:PORT/"
    QString baseAddress() const { return m_base; }
    // The server's picture root.
    QString pictureRoot() const { return m_folder.filePath(QStringLiteral("pictures")); }

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    QString m_base;
};
