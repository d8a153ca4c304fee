#include "ServerProcess.h"

#include <QElapsedTimer>
#include <QRegularExpression>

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
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(SOLK_SERVER_PATH),
                    {u"--db"_s, m_folder.filePath(u"demo.db"_s), u"--port"_s, u"0"_s, u"--seed"_s,
                     u"demo"_s, u"--picture-root"_s, m_folder.filePath(u"pictures"_s)});
    if (!m_process.waitForStarted(5000))
        return false;
    const QRegularExpression listening(u"listening on (http://\\S+/)"_s);
    QByteArray output;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 30000 && m_process.state() == QProcess::Running) {
        m_process.waitForReadyRead(200);
        output += m_process.readAllStandardOutput();
        const auto match = listening.match(QString::fromUtf8(output));
        if (match.hasMatch()) {
            m_base = match.captured(1);
            return true;
        }
    }
    return false;
}
