#include "RequestFrame.h"

#include "Consts.h"
#include "Log.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QPointerEvent>
#include <QSslError>
#include <QThread>
#include <qcoro/qcoronetworkreply.h>

using namespace Qt::Literals::StringLiterals;

namespace {
// The token a posted request carried.
constexpr auto sentToken = QNetworkRequest::User;

// The errors of a request that never reached a server that answers.
bool unreachableError(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    // Qt also reports an expired transfer timeout as a cancelled operation, so this covers a
    // server that stays silent.
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return true;
    default:
        return false;
    }
}
} // namespace

QList<CommonField> appendedFields(Routine routine) {
    using enum CommonField;
    // The order within a list is the order in the body, after the caller's own fields. There is no
    // default branch, so a compiler can warn about a Routine without a case; such a value gets no
    // extra fields.
    switch (routine) {
    case Routine::INDSMgr:
    case Routine::ARDSMgr:
    case Routine::AdvDSMgr:
    case Routine::ResManager:
    case Routine::SetTypeGroupDSMgr:
    case Routine::SolkMain:
    case Routine::InvoiceHistoryFunctionScript:
    case Routine::EditVendorMain:
    case Routine::BandBtnDSMgr:
        return {Vendor, ApiToken};
    case Routine::InvDSMgr:
    case Routine::LogoDSMgr:
        return {Vendor, CustId, ApiToken};
    case Routine::SysNoReadWrite:
        return {Sale, Vendor, CustId, ApiToken};
    case Routine::SaleDSMgr:
    case Routine::UnRegisterVendor:
    case Routine::VendorDSMgr:
        return {Vendor};
    case Routine::SaleDSMgrCallRequestMain:
    case Routine::RegisterForm:
        return {};
    }
    return {};
}

bool waitsBlocking(Routine routine) {
    // The routines listed must go through requestThen() or a coroutine. One that is added later
    // counts as blocking until it is named here.
    switch (routine) {
    case Routine::EditVendorMain:
    case Routine::VendorDSMgr:
    case Routine::BandBtnDSMgr:
    case Routine::RegisterForm:
        return false;
    default:
        return true;
    }
}

RequestFrame::RequestFrame() {
    // In milliseconds. It limits the time without any data moving, not the whole transfer, so a
    // slow but steady download is not cut off.
    m_network.setTransferTimeout(TimeoutSeconds * 1000);
    // Redirects are followed, except from https to http.
    m_network.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

QByteArray RequestFrame::encode(const Form& form) {
    QByteArray body;
    for (const auto& [name, value] : form) {
        if (!body.isEmpty())
            body += '&';
        // Encoding both parts keeps & and = inside a value from splitting fields: a = "x&y" and b
        // = "1 2" give a=x%26y&b=1%202.
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

// Works on its own copy, so the caller's form stays without the session fields. Their values are
// read from Consts at this moment; a later change does not affect a request already built.
Form RequestFrame::withCommon(Form form, const QList<CommonField>& fields) {
    for (CommonField field : fields) {
        switch (field) {
        case CommonField::Vendor:
            form.append({u"vendor"_s, Consts::CurrentVendor});
            break;
        case CommonField::ApiToken:
            form.append({u"api_token"_s, Consts::user_token});
            break;
        case CommonField::CustId:
            form.append({u"custid"_s, Consts::CurrentCustomerid});
            break;
        case CommonField::Sale:
            form.append({u"sale"_s, Consts::CurrentSaleNo});
            break;
        }
    }
    return form;
}

QUrl RequestFrame::commandAddress(const QString& command) {
    // Joined as plain text with no separator added, so any slash between the two must be in one of
    // them.
    return QUrl(Consts::httpurl + command);
}

// Lists field names only, which keeps values such as the API token out of the log.
QString RequestFrame::describe(const QString& command, const Form& form) {
    QStringList names;
    for (const auto& field : form)
        names.append(field.first);
    return command + u" ("_s + names.join(u", "_s) + u")"_s;
}

QNetworkReply* RequestFrame::startPost(const QString& command, const Form& form) {
    QNetworkRequest request(commandAddress(command));
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/x-www-form-urlencoded"_s);
    // Kept on the request because the session may hold another token by the time the answer
    // arrives.
    for (const auto& [name, value] : form)
        if (name == u"api_token"_s)
            request.setAttribute(sentToken, value);
    qCDebug(lcRequest).noquote() << "post" << describe(command, form);
    return noteCertificateErrors(m_network.post(request, encode(form)));
}

QNetworkReply* RequestFrame::startGet(const QUrl& address) {
    return noteCertificateErrors(m_network.get(QNetworkRequest(address)));
}

QNetworkReply* RequestFrame::noteCertificateErrors(QNetworkReply* reply) {
    // Only noted for the log; the reply fails on them by itself.
    connect(reply, &QNetworkReply::sslErrors, reply, [reply](const QList<QSslError>& errors) {
        QStringList reasons;
        for (const QSslError& error : errors)
            reasons.append(error.errorString());
        // Stored on the reply itself, where finish() picks the reasons up if the handshake fails.
        reply->setProperty(CertificateErrors, reasons);
    });
    return reply;
}

FinishedRequest RequestFrame::finish(QNetworkReply* reply, bool withText) {
    FinishedRequest done;
    // A missing attribute converts to 0, so 0 means that no HTTP answer arrived; the tests below
    // rely on this.
    done.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    done.body = reply->readAll();
    // Callers that want raw bytes are spared the decoding, except when the body holds this error
    // text, so that they can find it in the answer.
    if (withText || done.body.contains("Authentication error"))
        done.answer = QString::fromUtf8(done.body);
    // Status 200 without an error is a success and 404 a protocol error. A connection cut in the
    // middle of a 200 answer is a connection error, yet not unreachable, since that needs status
    // 0.
    if (reply->error() == QNetworkReply::NoError && done.status < 400) {
        done.result = FinishedRequest::Result::Success;
    } else if (done.status >= 400) {
        done.result = FinishedRequest::Result::ProtocolError;
        done.errorText = u"HTTP %1 %2"_s.arg(done.status).arg(reply->errorString());
    } else {
        done.result = FinishedRequest::Result::ConnectionError;
        done.errorText = reply->errorString();
        done.unreachable = done.status == 0 && unreachableError(reply->error());
        // Certificate errors are never ignored: the request fails, and says why.
        if (reply->error() == QNetworkReply::SslHandshakeFailedError) {
            done.certificateRefused = true;
            const QStringList reasons = reply->property(CertificateErrors).toStringList();
            done.errorText = u"the server's certificate for %1 was refused: %2"_s.arg(
                reply->url().host(),
                reasons.isEmpty() ? reply->errorString() : reasons.join(u"; "_s));
        }
    }
    // The server marks an answer to a token it no longer takes, unlike a refused right.
    const QVariant token = reply->request().attribute(sentToken);
    // The signal carries the token that was sent, so a listener can tell a late answer to an old
    // token from one about the current token. Gets and posts without a token do not raise it.
    if (token.isValid() && done.result == FinishedRequest::Result::Success &&
        reply->rawHeader("WWW-Authenticate").contains("invalid_token"))
        emit Get().tokenRefused(token.toString());
    if (RequestStandIn* standIn = Get().standIn())
        standIn->outcome(done);
    // Deferred, because this can run while the reply is still emitting finished.
    reply->deleteLater();
    return done;
}

namespace {
// Stands for a reply destroyed before its result was read; the fields other than the text keep
// their defaults.
FinishedRequest cancelled() {
    FinishedRequest gone;
    gone.errorText = u"request cancelled"_s;
    return gone;
}

// Swallows the user's input while a blocking wait runs. Qt's own exclusion only defers input
// until the wait is over, when it would act on whatever screen shows by then.
class InputDrop : public QObject {
public:
    // Sits on the application object, so it sees events for the objects of the main thread before
    // they do. Nested waits each install their own.
    InputDrop() { QCoreApplication::instance()->installEventFilter(this); }
    ~InputDrop() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
            // A press made before the wait must not complete later: its grabber lets go.
            cancelGrabs(static_cast<QPointerEvent*>(event));
            return true;
        case QEvent::Wheel:
        case QEvent::NativeGesture:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
            return true;
        // Timers, repaints and network events pass, so the screen stays alive and the awaited
        // reply can finish.
        default:
            return false;
        }
    }

private:
    static void cancelGrabs(QPointerEvent* event) {
        for (const QEventPoint& point : event->points()) {
            // Both kinds of grabber are released, since an item may follow a press passively
            // without owning it.
            if (event->exclusiveGrabber(point))
                event->setExclusiveGrabber(point, nullptr);
            if (!event->passiveGrabbers(point).isEmpty())
                event->clearPassiveGrabbers(point);
        }
    }
};
} // namespace

void RequestFrame::runBlocking(QEventLoop& loop) {
    QCoreApplication* application = QCoreApplication::instance();
    // An application event filter works only in the application's own thread; elsewhere the loop
    // runs without one.
    if (!application || QThread::currentThread() != application->thread()) {
        loop.exec();
        return;
    }
    // Must live until exec() returns: its destructor takes the filter away again.
    InputDrop drop;
    loop.exec();
}

FinishedRequest RequestFrame::waitBlocking(QNetworkReply* started, bool withText) {
    // Guarded, because an event handled during the wait may delete the reply; the pointer is then
    // null and the caller gets a cancelled request.
    QPointer<QNetworkReply> reply = started;
    // A finished reply does not signal again, so waiting for it would never end.
    if (!reply->isFinished()) {
        QEventLoop loop;
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        connect(reply, &QObject::destroyed, &loop, &QEventLoop::quit);
        // A counter rather than a flag: a handler run by the loop may start another blocking
        // request, making it 2, and the inner wait must not mark the outer one as over.
        ++s_blockingWaits;
        runBlocking(loop);
        --s_blockingWaits;
    }
    return reply ? finish(reply, withText) : cancelled();
}

QCoro::Task<FinishedRequest> RequestFrame::awaitReply(QNetworkReply* started) {
    QPointer<QNetworkReply> reply = started;
    co_await reply.get();
    // Checked again after resuming, for the same reason as in the blocking wait.
    co_return reply ? finish(reply) : cancelled();
}

FinishedRequest RequestFrame::postBlocking(const QString& command, const Form& form) {
    return waitBlocking(startPost(command, form));
}

void RequestFrame::setStandIn(RequestStandIn* standIn, QObject* owner) {
    m_standIn = standIn;
    m_standInOwner = owner;
}

FinishedRequest RequestFrame::requestVia(Routine routine, const QString& command, Form form,
                                         bool withText) {
    // Stops debug builds when a routine that must not block is sent this way.
    Q_ASSERT(waitsBlocking(routine));
    // An answer from before() ends the request here: nothing is sent, and after() is not called.
    if (RequestStandIn* standIn = this->standIn()) {
        if (auto local = standIn->before(command, form))
            return *local;
    }
    FinishedRequest done =
        waitBlocking(startPost(command, withCommon(form, appendedFields(routine))), withText);
    if (RequestStandIn* standIn = this->standIn())
        return standIn->after(command, form, std::move(done));
    return done;
}

FinishedRequest RequestFrame::request(Routine routine, const QString& command, const Form& form) {
    return requestVia(routine, command, form, true);
}

FinishedRequest RequestFrame::requestBytes(Routine routine, const QString& command,
                                           const Form& form) {
    return requestVia(routine, command, form, false);
}

void RequestFrame::requestThen(Routine routine, const QString& command, const Form& form,
                               QObject* context, std::function<void(const FinishedRequest&)> done) {
    postThen(command, withCommon(form, appendedFields(routine)), context, std::move(done));
}

FinishedRequest RequestFrame::getBlocking(const QUrl& address) {
    return waitBlocking(startGet(address));
}

// The request starts during this call, not when the task is first awaited.
QCoro::Task<FinishedRequest> RequestFrame::post(QString command, Form form) {
    return awaitReply(startPost(command, form));
}

QCoro::Task<FinishedRequest> RequestFrame::get(QUrl address) {
    return awaitReply(startGet(address));
}

void RequestFrame::postThen(const QString& command, const Form& form, QObject* context,
                            std::function<void(const FinishedRequest&)> done) {
    // The connection is bound to the context: if that is destroyed first, done is not called.
    QCoro::connect(post(command, form), context,
                   [done = std::move(done)](const FinishedRequest& request) { done(request); });
}
