/*
 * Runs a solk-server and an nginx in front of an upstream as child processes for the tests, both
 * working from files in the object's own folder. A start succeeds only once the child is known to
 * be reachable: the server prints its address, while nginx is polled with TCP connections. The
 * server's address is kept after a stop so that a restart can come back on the same port.
 */
#include "ServerProcess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

ServerProcess::ServerProcess() = default;

ServerProcess::~ServerProcess() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
    }
}

bool ServerProcess::start() {
    return run({u"--db"_s, databasePath(), u"--port"_s, u"0"_s, u"--seed"_s, u"demo"_s,
                u"--picture-root"_s, m_folder.filePath(u"pictures"_s)});
}

void ServerProcess::stop() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000))
        m_process.kill();
    // Collects the process after a kill, since restart() starts the same QProcess again straight
    // away.
    m_process.waitForFinished(5000);
}

bool ServerProcess::restart() {
    stop();
    const QString port = QUrl(m_base).port() > 0 ? QString::number(QUrl(m_base).port()) : u"0"_s;
    return run({u"--db"_s, databasePath(), u"--port"_s, port, u"--picture-root"_s,
                m_folder.filePath(u"pictures"_s)});
}

bool ServerProcess::run(const QStringList& arguments) {
    // Only stderr is forwarded; stdout must stay readable here for the address.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(SOLK_SERVER_PATH), arguments);
    if (!m_process.waitForStarted(5000))
        return false;
    const QRegularExpression listening(u"listening on (http://\\S+/)"_s);
    QByteArray output;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 30000 && m_process.state() == QProcess::Running) {
        m_process.waitForReadyRead(200);
        // Output is gathered because the line may arrive in pieces. The pattern needs the closing
        // slash, so a port cut in half is not taken.
        output += m_process.readAllStandardOutput();
        const auto match = listening.match(QString::fromUtf8(output));
        if (match.hasMatch()) {
            m_base = match.captured(1);
            return true;
        }
    }
    return false;
}

NginxProxy::NginxProxy() = default;

NginxProxy::~NginxProxy() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
    }
}

QString NginxProxy::baseAddress() const {
    return u"https://127.0.0.1:%1/"_s.arg(m_port);
}

QString NginxProxy::errorLog() const {
    QFile log(m_folder.filePath(u"error.log"_s));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

bool NginxProxy::start(const QString& upstream, const QString& certificate, const QString& key) {
    {
        // A port that was free a moment ago.
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost))
            return false;
        m_port = probe.serverPort();
    }
    const QString prefix = m_folder.path();
    QProcess render;
    render.start(u"/bin/sh"_s,
                 {QStringLiteral(SOLK_SOURCE_DIR "/../deploy/nginx/render"),
                  u"127.0.0.1:%1"_s.arg(m_port), u"localhost"_s, certificate, key, upstream});
    if (!render.waitForFinished(10000) || render.exitCode() != 0) {
        qWarning().noquote() << "render:" << render.readAllStandardError();
        return false;
    }
    QFile site(m_folder.filePath(u"solk.conf"_s));
    if (!site.open(QIODevice::WriteOnly) || site.write(render.readAllStandardOutput()) <= 0)
        return false;
    site.close();

    // With the daemon off, nginx stays the child that m_process watches and terminates. Each @
    // becomes the folder, so @/nginx.pid lands inside it.
    QString main = uR"(daemon off;
worker_processes 1;
pid @/nginx.pid;
error_log @/error.log warn;
events { worker_connections 256; }
http {
    access_log @/access.log;
    client_body_temp_path @/client_body;
    proxy_temp_path @/proxy;
    fastcgi_temp_path @/fastcgi;
    uwsgi_temp_path @/uwsgi;
    scgi_temp_path @/scgi;
    include @/solk.conf;
}
)"_s;
    main.replace(u'@', prefix);
    QFile config(m_folder.filePath(u"nginx.conf"_s));
    if (!config.open(QIODevice::WriteOnly) || config.write(main.toUtf8()) <= 0)
        return false;
    // Closing flushes the buffered text before nginx reads the file.
    config.close();

    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    m_process.start(u"/usr/sbin/nginx"_s, {u"-p"_s, prefix + u'/', u"-c"_s, config.fileName(),
                                           u"-e"_s, m_folder.filePath(u"error.log"_s)});
    if (!m_process.waitForStarted(5000))
        return false;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 15000 && m_process.state() == QProcess::Running) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_port);
        if (socket.waitForConnected(500))
            return true;
        // A pause between attempts that ends early if nginx exits, which also ends the loop.
        m_process.waitForFinished(100);
    }
    qWarning().noquote() << "nginx did not start:" << errorLog();
    return false;
}
