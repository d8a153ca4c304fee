#pragma once

#include "RequestFrame.h"
#include "Scheduler.h"
#include "ui/Controls.h"

#include <QJsonDocument>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The device's own copy of what taking an order needs, for when the server cannot be reached.
//
// Each answer of the catalogue, the customers, the number series and the vendor record is kept
// by the request that got it, per vendor and salesman; the cart is kept line by line. All of it
// lives in one SQLite database in the data folder, written in transactions. While the server
// cannot be reached those requests are answered from the copy, and the cart commands
// ("addinputdata", "deleteinputdata", "clearinputdata", "addnewinvoice") go into an ordered
// outbox instead of failing; the cart is then answered from the copy with them applied. Every
// settle carries a `settlekey` of its own, so that sending it again answers the same invoice.
//
// When the server answers again the outbox is sent in order, one command at a time, as the
// salesman who made it; another salesman's commands wait for him. A command the server refuses
// stops the sending there until the salesman fixes it (a new write of the same cart line takes
// its place; a settle comes back into the cart as it was settled, to be settled again) or drops
// it.
//
// Whether the server can be reached: the device's reachability says so first where it knows
// (no network: unreachable); otherwise each request's outcome does (refused, timed out, no
// route: unreachable; any HTTP answer: reachable). While unreachable a waiting request looks
// every few seconds. No request ever waits on this.
class OfflineCopy : public QObject, public RequestStandIn {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(OfflineCopy)

    // The quiet banner of the main screen: the server is out of reach, or changes wait.
    SOLK_CONTROL(Panel, panelOffline)
    SOLK_CONTROL(Label, TxtOffline)
    SOLK_CONTROL(Label, TxtPending)
    // A command the server refused, with the choice to fix it or drop it.
    SOLK_CONTROL(Panel, panelRefused)
    SOLK_CONTROL(Label, TxtRefused)
    SOLK_CONTROL(Button, btnRefusedOpen)
    SOLK_CONTROL(Button, btnRefusedDrop)

public:
    // How often an unreachable server is looked for, and the device asked.
    static constexpr double LookSeconds = 3;

    OfflineCopy();
    ~OfflineCopy() override;

    // The database file in the data folder.
    static QString databaseFile();

    bool offline() const { return m_deviceOffline || m_serverUnreached; }
    // Commands of the signed-in salesman waiting to be sent.
    int pendingCount() const;
    int pendingSettles() const;
    // Whether a cart line (its key) has a change waiting to be sent.
    bool linePending(const QString& linekey) const;
    // Whether the outbox is held by a refused command.
    bool refusedWaiting() const;

    // Sends the outbox, when it can; does nothing while a command is on its way.
    void replay();
    // What the timer does every LookSeconds: asks the device, looks for an unreachable server,
    // sends the outbox.
    void lookForServer();

    // RequestStandIn
    std::optional<FinishedRequest> before(const QString& command, Form& form) override;
    FinishedRequest after(const QString& command, const Form& form, FinishedRequest done) override;
    void outcome(const FinishedRequest& done) override;

    Q_INVOKABLE void onbtnRefusedOpenClick();
    Q_INVOKABLE void onbtnRefusedDropClick();

signals:
    // The salesman chose to fix a refused command: the cart is to be opened.
    void fixRequested();
    // The outbox or the reachability changed (the cart's pending marks follow).
    void pendingChanged();

private:
    struct Queued {
        qint64 id = 0;
        QString command;
        Form form;
        QString linekey;
        QString refused;
    };

    bool open() const;
    void closeDatabase();
    static bool copiedCommand(const QString& command);
    static QString requestKey(const QString& command, const Form& form);
    bool mine(const QString& vendor, const QString& sale) const;

    // The copy of answers.
    void keepAnswer(const QString& key, const QByteArray& answer);
    std::optional<QByteArray> keptAnswer(const QString& key) const;

    // The cart copy.
    QByteArray cartAnswer() const;
    QByteArray cartCount() const;
    void keepCart(const QByteArray& answer);
    // The cart copy made `document`'s lines (inside a transaction that the caller holds).
    void restoreCart(const QJsonDocument& document);
    // Applies a cart command to the copy (inside a transaction that the caller holds).
    void applyToCart(const QString& command, const Form& form);
    QString cartInvoiceNo() const;

    // The outbox.
    FinishedRequest enqueue(const QString& command, const Form& form);
    std::optional<Queued> head() const;
    static FinishedRequest localAnswer(const QByteArray& answer);
    static QString describe(const Queued& queued);

    void setServerUnreached(bool unreached);
    void showState();
    void onSent(qint64 id, const QString& command, const FinishedRequest& done);
    // A refused settle fixed in the cart.
    void reopenSettle(const Queued& settle);
    void releaseHeld();
    void forgetSettledCart(qint64 id);

    mutable QSqlDatabase m_db;
    mutable QString m_connection;
    bool m_deviceOffline = false;
    bool m_serverUnreached = false;
    bool m_sending = false;
    bool m_looking = false;
    // The token the server no longer takes: nothing is sent with it; the salesman signs in again.
    QString m_refusedToken;
    Scheduler::Handle m_look;
};
