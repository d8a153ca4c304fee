#pragma once

#include "FinishedRequest.h"
#include "Registry.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QEventLoop;

// The fields that the request routines append after a command's own fields.
enum class CommonField { Vendor, ApiToken, CustId, Sale };

// The request routines of the data managers: they differ only in the fields they append after a
// command's own fields and in how they wait.
enum class Routine {
    INDSMgr,
    ARDSMgr,
    AdvDSMgr,
    ResManager,
    SetTypeGroupDSMgr,
    SolkMain,
    InvDSMgr,
    LogoDSMgr,
    SysNoReadWrite,
    SaleDSMgr,
    UnRegisterVendor,
    InvoiceHistoryFunctionScript,
    SaleDSMgrCallRequestMain,
    EditVendorMain,
    VendorDSMgr,
    BandBtnDSMgr,
    RegisterForm,
};

QList<CommonField> appendedFields(Routine routine);
// False for the routines that hand the finished request to a callback later.
bool waitsBlocking(Routine routine);

// Stands in for the server when it cannot be reached: answers some routine requests from the
// device's own copy or keeps them to be sent later.
class RequestStandIn {
public:
    virtual ~RequestStandIn() = default;
    // Before a routine request is sent: an answer made on the device, or nothing to send it.
    // May add fields to the command's own ones.
    virtual std::optional<FinishedRequest> before(const QString& command, Form& form) = 0;
    // After it finished: the answer handed on, the request's own or one made on the device.
    virtual FinishedRequest after(const QString& command, const Form& form,
                                  FinishedRequest done) = 0;
    // Every finished request, routine or not: whether the server answered.
    virtual void outcome(const FinishedRequest& done) = 0;
};

// How every call to the vendor's API is made.
class RequestFrame : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(RequestFrame)
public:
    // No request waits longer than this for the server to send anything.
    static constexpr int TimeoutSeconds = 30;

    RequestFrame();
    QNetworkAccessManager& network() { return m_network; }

    static QByteArray encode(const Form& form);
    static Form withCommon(Form form, const QList<CommonField>& fields);
    static QUrl commandAddress(const QString& command);

    // Blocking: the screen paints but takes no input until the answer is in.
    FinishedRequest postBlocking(const QString& command, const Form& form);
    // Waiting task: the screen goes on; the caller co_awaits the answer.
    QCoro::Task<FinishedRequest> post(QString command, Form form);
    // Waiting task with a callback that is dropped when `context` is gone.
    void postThen(const QString& command, const Form& form, QObject* context,
                  std::function<void(const FinishedRequest&)> done);

    // A routine's request: its common fields appended, then posted its way.
    FinishedRequest request(Routine routine, const QString& command, const Form& form);
    // The same for a large answer read from its bytes: `answer` is left empty unless it holds
    // "Authentication error", so that the result check still sees that.
    FinishedRequest requestBytes(Routine routine, const QString& command, const Form& form);
    void requestThen(Routine routine, const QString& command, const Form& form, QObject* context,
                     std::function<void(const FinishedRequest&)> done);

    // The stand-in lives as long as `owner`.
    void setStandIn(RequestStandIn* standIn, QObject* owner);

    FinishedRequest getBlocking(const QUrl& address);
    QCoro::Task<FinishedRequest> get(QUrl address);

    // Every posted form, for the application log's debug level (field names only).
    static QString describe(const QString& command, const Form& form);

    // The two ways of waiting, for replies started elsewhere (uploads, picture deletes).
    static FinishedRequest waitBlocking(QNetworkReply* reply, bool withText = true);
    // Runs `loop` as a blocking wait: paint, timers and transfers go on, while taps, keys and
    // wheel turns made meanwhile are dropped (not kept for the screen that shows afterwards),
    // and a press held when the wait began is cancelled.
    static void runBlocking(QEventLoop& loop);
    static QCoro::Task<FinishedRequest> awaitReply(QNetworkReply* reply);
    // Whether a blocking request is being waited for (waiting tasks may finish meanwhile).
    static bool blockingWaitRunning() { return s_blockingWaits > 0; }
    // Classifies a finished reply and disposes of it.
    static FinishedRequest finish(QNetworkReply* reply, bool withText = true);
    // Keeps the reasons of a refused certificate on the reply for finish()'s error text.
    static QNetworkReply* noteCertificateErrors(QNetworkReply* reply);

signals:
    // The server no longer takes the token that a request carried (expired or revoked); the
    // salesman has to sign in again.
    void tokenRefused(const QString& token);

private:
    static constexpr const char* CertificateErrors = "solkCertificateErrors";
    QNetworkReply* startPost(const QString& command, const Form& form);
    QNetworkReply* startGet(const QUrl& address);

    RequestStandIn* standIn() const { return m_standInOwner ? m_standIn : nullptr; }
    FinishedRequest requestVia(Routine routine, const QString& command, Form form, bool withText);

    QNetworkAccessManager m_network;
    RequestStandIn* m_standIn = nullptr;
    QPointer<QObject> m_standInOwner;
    static inline int s_blockingWaits = 0;
};
