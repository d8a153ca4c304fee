/*
 * Plays the HTTP server for the application under test, inside the test's own event loop, so
 * nothing is received or answered unless events are processed. Bytes collect per socket until a
 * request is complete; it is then parsed, recorded and either parked under its held command or
 * answered from the script. Scripts are looked up at the moment of answering, so a held request
 * gets the one in force at its release. Each answer closes its connection.
 */
#include "ScriptedServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

QStringList ScriptedServer::Request::names() const {
    QStringList result;
    for (const auto& field : fields)
        result.append(field.first);
    return result;
}

// The first field of that name wins. A missing field and an empty one both give an empty string.
QString ScriptedServer::Request::value(const QString& name) const {
    for (const auto& field : fields) {
        if (field.first == name)
            return field.second;
    }
    return {};
}

ScriptedServer::ScriptedServer() {
    // Port 0 lets the system pick a free port. It is remembered because listenAgain and
    // baseAddress need it after the listener has closed.
    m_server.listen(QHostAddress::LocalHost, 0);
    m_port = m_server.serverPort();
    connect(&m_server, &QTcpServer::newConnection, this, &ScriptedServer::onConnection);
}

bool ScriptedServer::listenAgain() {
    return m_server.isListening() || m_server.listen(QHostAddress::LocalHost, m_port);
}

ScriptedServer::~ScriptedServer() {
    // A socket still connected (a held request, a client that connected and has not sent yet)
    // reports its hang-up when deleted. The listener would delete it after m_buffers is gone,
    // and the hang-up handler would write into the destroyed hash: delete them all here first.
    m_server.close();
    // Accepted sockets are children of the QTcpServer, which is how those without an entry in
    // m_buffers are found too.
    const auto sockets = m_server.findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly);
    for (QTcpSocket* socket : sockets) {
        // This is QObject's disconnect: it cuts the signal connections, so the delete below cannot
        // reach the handlers.
        socket->disconnect();
        delete socket;
    }
}

QString ScriptedServer::baseAddress() const {
    return u"http://127.0.0.1:%1/"_s.arg(m_port);
}

void ScriptedServer::answer(const QString& command, const QByteArray& body, int status,
                            const Headers& headers) {
    m_scripts.insert(command, {body, status, false, headers});
}

void ScriptedServer::dropConnection(const QString& command) {
    m_scripts.insert(command, {{}, 0, true, {}});
}

// The key in m_held marks a command as held, even while its list is empty.
void ScriptedServer::hold(const QString& command) {
    m_held.insert(command, {});
}

void ScriptedServer::release(const QString& command, int count) {
    auto& held = m_held[command];
    // With three requests held, a count of 2 answers the first two and keeps the third; 5 is cut
    // to 3. In both cases the command stays held, and only a negative count lifts the hold.
    const qsizetype answered = count < 0 ? held.size() : std::min<qsizetype>(count, held.size());
    // Copied out first, because removing the entry below ends the life of the list that held
    // refers to.
    const auto now = held.mid(0, answered);
    held.remove(0, answered);
    if (count < 0)
        m_held.remove(command);
    for (const auto& [socket, request] : now) {
        if (socket)
            respond(socket, request);
    }
}

QList<ScriptedServer::Request> ScriptedServer::requestsFor(const QString& command) const {
    QList<Request> result;
    for (const Request& request : requests) {
        if (request.command == command)
            result.append(request);
    }
    return result;
}

// Counts from the server's creation, not from this call: a second request is awaited with times =
// 2. Held requests count as received.
bool ScriptedServer::waitFor(const QString& command, int times, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (count(command) < times && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return count(command) >= times;
}

void ScriptedServer::onConnection() {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        // The socket's buffer entry goes with it, as the hash is keyed by the pointer. Deletion is
        // deferred because the socket is still emitting this signal.
        connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void ScriptedServer::onReadable(QTcpSocket* socket) {
    // A request may arrive in several pieces; an early return leaves the bytes here for the next
    // readyRead.
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    qsizetype length = 0;
    for (const QByteArray& line : lines) {
        // The prefix is 15 characters long, hence mid(15). Without this header the length stays 0
        // and the request is complete at the blank line.
        if (line.toLower().startsWith("content-length:"))
            length = line.mid(15).trimmed().toLongLong();
    }
    // The 4 is the blank line's "\r\n\r\n": with headerEnd 120 and length 30, 154 bytes are
    // needed.
    if (buffer.size() < headerEnd + 4 + length)
        return;
    const QList<QByteArray> start = lines.first().trimmed().split(' ');
    Request request;
    for (const QByteArray& line : lines.mid(1)) {
        // Only the first colon splits, so a Host value keeps its port.
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.headers.append({QString::fromLatin1(line.left(colon).trimmed()),
                                    QString::fromUtf8(line.mid(colon + 1).trimmed())});
    }
    request.method = QString::fromLatin1(start.value(0));
    const QUrl url(QString::fromUtf8(start.value(1)));
    request.path = url.path(QUrl::FullyDecoded);
    // "/api/addinputdata" becomes "addinputdata"; another path keeps its leading slash.
    request.command = request.path.startsWith(u"/api/"_s) ? request.path.mid(5) : request.path;
    request.body = buffer.mid(headerEnd + 4, length);
    // The last use of buffer: responding can end the connection, which removes the entry it refers
    // to. Clearing it also lets a further request on this socket start from nothing.
    buffer.clear();
    QByteArray form = request.body;
    if (request.method == u"GET"_s)
        form = url.query(QUrl::FullyEncoded).toUtf8();
    for (const QByteArray& pair : form.split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype equals = pair.indexOf('=');
        // Plus signs turn into spaces before percent-decoding, so an encoded plus survives:
        // "a+b%2Bc" gives "a b+c".
        auto decode = [](QByteArray text) {
            return QUrl::fromPercentEncoding(text.replace('+', ' '));
        };
        request.fields.append(
            {decode(pair.left(equals)), equals < 0 ? QString() : decode(pair.mid(equals + 1))});
    }
    // Recorded before the hold is checked, so a test can wait for a request and only then release
    // its answer.
    requests.append(request);
    if (m_held.contains(request.command)) {
        m_held[request.command].append({socket, request});
        return;
    }
    respond(socket, request);
}

void ScriptedServer::respond(QTcpSocket* socket, const Request& request) {
    const auto script = m_scripts.constFind(request.command);
    if (script == m_scripts.cend()) {
        // The body names the command, so a forgotten script shows up in the client's reply.
        send(socket, 404, "no answer scripted for " + request.command.toUtf8());
        return;
    }
    if (script->drop) {
        // Closes at once without sending, so the client sees a network error and not an HTTP
        // status.
        socket->abort();
        return;
    }
    send(socket, script->status, script->body, script->headers);
}

void ScriptedServer::send(QTcpSocket* socket, int status, const QByteArray& body,
                          const Headers& headers) {
    QByteArray response = "HTTP/1.1 " + QByteArray::number(status) + " Scripted\r\n";
    for (const auto& [name, value] : headers)
        response += name + ": " + value + "\r\n";
    response += "Content-Type: text/plain; charset=utf-8\r\n";
    // Counts bytes, not characters, which matters for UTF-8 text.
    response += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    response += "Connection: close\r\n\r\n";
    response += body;
    socket->write(response);
    // Qt closes the connection only after the pending bytes are written, so the answer is not cut
    // short.
    socket->disconnectFromHost();
}
