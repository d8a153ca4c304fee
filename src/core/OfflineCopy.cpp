/*
 * Keeps the application usable while the server is out of reach, with an SQLite file that holds
 * kept answers, a copy of the cart and an outbox of cart commands still to be sent. before() may
 * answer a request from that file; after() copies good answers into it, or falls back on it when
 * the server was not reached. enqueue() queues a cart write and applies it to the copy, and
 * replay() and onSent() send the queue one command at a time, oldest first. A refused command
 * stops the queue until it is rewritten, reopened or dropped.
 */
#include "OfflineCopy.h"

#include "CartLines.h"
#include "Consts.h"
#include "LanguageTexts.h"
#include "Log.h"
#include "MessageDlgs.h"
#include "Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTimer>
#include <QUuid>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// The field is kept with the form in the outbox, so a settle that is sent again carries the same
// value as the first time.
const QString settleKey = u"settlekey"_s;

// The answers kept by the request that got them.
const QStringList copiedCommands = {
    u"getallstock"_s,        u"getonestock"_s,    u"producttypename"_s,
    u"productsubtypename"_s, u"getallcustomer"_s, u"getallcustomer80"_s,
    u"getonecustomer"_s,     u"getsysnumber"_s,   u"custgetonevendorbyid"_s,
};
// The first three also change the cart copy. addnewinvoice does not, because applyToCart() ignores
// it; the cart is emptied by a clear of its own.
const QStringList cartWrites = {u"addinputdata"_s, u"deleteinputdata"_s, u"clearinputdata"_s,
                                u"addnewinvoice"_s};

// A field's value; empty, never null (SQLite would store a null text as NULL).
QString fieldOf(const Form& form, const QString& name) {
    // The first value that is not null wins when a name occurs more than once.
    for (const auto& [key, value] : form)
        if (key == name && !value.isNull())
            return value;
    return QStringLiteral("");
}

// Stores the form as an array of pairs, such as [["linekey","HD"],["amount","5"]], because a JSON
// object would lose the order of the fields and any repeated name.
QString formText(const Form& form) {
    QJsonArray fields;
    for (const auto& [name, value] : form)
        fields.append(QJsonArray{name, value});
    return QString::fromUtf8(QJsonDocument(fields).toJson(QJsonDocument::Compact));
}

// Reads back what formText() wrote. Text that is not a JSON array gives an empty form, and a pair
// without a second element gives an empty value.
Form formOf(const QString& text) {
    Form form;
    const QJsonArray fields = QJsonDocument::fromJson(text.toUtf8()).array();
    for (const QJsonValue& field : fields) {
        const QJsonArray pair = field.toArray();
        form.append({pair.at(0).toString(), pair.at(1).toString()});
    }
    return form;
}

QStringList lineFields(const QString& line) {
    return line.split(u"||"_s);
}

// Item lines by their number, after the header line.
int lineOrder(const QString& linekey) {
    if (linekey == u"HD"_s)
        return -1;
    // A key without an item number counts as 0, which puts it after the header and before item 1.
    return CartLines::itemNoOfKey(linekey).value_or(0);
}

// Turns escapes back for display, so "A$2FB" reads "A/B". Only describe() uses it; the kept forms
// and the cart copy stay escaped.
QString unescaped(QString text) {
    return text.replace(u"$2F"_s, u"/"_s).replace(u"$3A"_s, u":"_s).replace(u"$22"_s, u"\""_s);
}

} // namespace

OfflineCopy::OfflineCopy() {
    LanguageTexts::follow(btnRefusedOpen, u"00924"_s);
    LanguageTexts::follow(btnRefusedDrop, u"00925"_s);
    btnRefusedOpen->addAction([this] { onbtnRefusedOpenClick(); });
    btnRefusedDrop->addAction([this] { onbtnRefusedDropClick(); });
    RequestFrame::Get().setStandIn(this, this);
    // replay() compares this token with the current one and holds the outbox back while they are
    // equal, since a refused token would only be refused again. A new sign-in with another token
    // lets it go on.
    connect(&RequestFrame::Get(), &RequestFrame::tokenRefused, this,
            [this](const QString& token) { m_refusedToken = token; });
    // Qt SQL's own state goes with the application, before the controllers do.
    if (QCoreApplication* application = QCoreApplication::instance())
        connect(application, &QObject::destroyed, this, [this] { closeDatabase(); });
    m_look = Scheduler::instance().every(LookSeconds, [this] { lookForServer(); });
}

OfflineCopy::~OfflineCopy() {
    m_look.cancel();
    // When no application is left, its destroyed signal has already closed the database.
    if (QCoreApplication::instance())
        closeDatabase();
}

void OfflineCopy::closeDatabase() {
    if (!m_db.isValid())
        return;
    m_db.close();
    // Qt requires that no QSqlDatabase object still refers to a connection when it is removed, so
    // the member is emptied first.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connection);
}

QString OfflineCopy::databaseFile() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u"/offline.sqlite"_s;
}

// Callers ask this before each piece of work: an open database returns at once, and since no
// failure is recorded, the next call tries again.
bool OfflineCopy::open() const {
    if (m_db.isValid() && m_db.isOpen())
        return true;
    // Made with the first sign-in; until then the data folder holds nothing of it.
    if (!Consts::isLogined && !QFileInfo::exists(databaseFile()))
        return false;
    if (!m_db.isValid()) {
        // Connection names are shared by the whole process, and adding one twice replaces the
        // first, so the object's address keeps this one unique.
        m_connection = u"solk-offline-%1"_s.arg(reinterpret_cast<quintptr>(this));
        m_db = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_connection);
        // SQLite creates the file but not the folders above it.
        QDir().mkpath(QFileInfo(databaseFile()).absolutePath());
        m_db.setDatabaseName(databaseFile());
    }
    if (!m_db.open()) {
        qCWarning(lcRequest).noquote() << "offline copy not opened:" << m_db.lastError().text();
        return false;
    }
    QSqlQuery query(m_db);
    // IF NOT EXISTS leaves the tables of an existing file as they are, so a column added to one of
    // these statements would not reach a file made before.
    const QStringList schema = {
        u"CREATE TABLE IF NOT EXISTS answers (vendor TEXT NOT NULL, sale TEXT NOT NULL,"
        " request TEXT NOT NULL, answer BLOB NOT NULL, PRIMARY KEY (vendor, sale, request))"_s,
        u"CREATE TABLE IF NOT EXISTS cart (vendor TEXT NOT NULL, sale TEXT NOT NULL,"
        " linekey TEXT NOT NULL, line1 TEXT NOT NULL, line2 TEXT NOT NULL,"
        " currency TEXT NOT NULL, amount TEXT NOT NULL, PRIMARY KEY (vendor, sale, linekey))"_s,
        // Sent in id order; `refused` holds why the server refused the first one.
        u"CREATE TABLE IF NOT EXISTS outbox (id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " vendor TEXT NOT NULL, sale TEXT NOT NULL, command TEXT NOT NULL, form TEXT NOT NULL,"
        " linekey TEXT NOT NULL, refused TEXT NOT NULL DEFAULT '')"_s,
        // The cart as it was settled, by the settle's outbox id: a refused settle is fixed on it.
        u"CREATE TABLE IF NOT EXISTS settled_carts (id INTEGER PRIMARY KEY, cart BLOB NOT NULL)"_s,
        // Commands set aside while a refused settle is fixed; they follow the fixed order.
        u"CREATE TABLE IF NOT EXISTS held (id INTEGER PRIMARY KEY, vendor TEXT NOT NULL,"
        " sale TEXT NOT NULL, command TEXT NOT NULL, form TEXT NOT NULL,"
        " linekey TEXT NOT NULL)"_s,
    };
    for (const QString& statement : schema) {
        if (!query.exec(statement)) {
            qCWarning(lcRequest).noquote() << "offline copy:" << query.lastError().text();
            // Closed again, or the test at the top would let the next call through with tables
            // missing.
            m_db.close();
            return false;
        }
    }
    return true;
}

// A command that begins with "productfind" counts too, so a new one of that family needs no entry
// in the list.
bool OfflineCopy::copiedCommand(const QString& command) {
    return copiedCommands.contains(command) || command.startsWith(u"productfind"_s);
}

// The whole encoded form is part of the key, so the same command with one field changed or moved
// is a different entry. before() and after() find the same row only when they are given the same
// form.
QString OfflineCopy::requestKey(const QString& command, const Form& form) {
    return command + u'?' + QString::fromLatin1(RequestFrame::encode(form));
}

bool OfflineCopy::mine(const QString& vendor, const QString& sale) const {
    return vendor == Consts::CurrentVendor && sale == Consts::CurrentSaleNo;
}

// --- Answers -------------------------------------------------------------------------------------

void OfflineCopy::keepAnswer(const QString& key, const QByteArray& answer) {
    QSqlQuery query(m_db);
    // The table's key is vendor, salesman and request, so a newer answer replaces the older one
    // and no history builds up.
    query.prepare(u"INSERT OR REPLACE INTO answers (vendor, sale, request, answer)"
                  " VALUES (?, ?, ?, ?)"_s);
    query.addBindValue(Consts::CurrentVendor);
    query.addBindValue(Consts::CurrentSaleNo);
    query.addBindValue(key);
    query.addBindValue(answer);
    if (!query.exec())
        qCWarning(lcRequest).noquote() << "answer not copied:" << query.lastError().text();
}

// Gives nothing both when no row matches and when the query fails. An answer that was kept empty
// still comes back as a value.
std::optional<QByteArray> OfflineCopy::keptAnswer(const QString& key) const {
    QSqlQuery query(m_db);
    query.prepare(u"SELECT answer FROM answers WHERE vendor = ? AND sale = ? AND request = ?"_s);
    query.addBindValue(Consts::CurrentVendor);
    query.addBindValue(Consts::CurrentSaleNo);
    query.addBindValue(key);
    if (query.exec() && query.next())
        return query.value(0).toByteArray();
    return std::nullopt;
}

// --- The cart ------------------------------------------------------------------------------------

QByteArray OfflineCopy::cartAnswer() const {
    // Writes the shape that restoreCart() reads, so the same bytes serve as the answer to
    // inputdataapp and as the snapshot in settled_carts. A failed query gives an empty list.
    QSqlQuery query(m_db);
    query.prepare(u"SELECT linekey, line1, line2, currency, amount FROM cart"
                  " WHERE vendor = ? AND sale = ?"_s);
    query.addBindValue(Consts::CurrentVendor);
    query.addBindValue(Consts::CurrentSaleNo);
    QList<QJsonObject> lines;
    if (query.exec()) {
        while (query.next())
            lines.append({{u"saleman"_s, Consts::CurrentSaleNo},
                          {u"linekey"_s, query.value(0).toString()},
                          {u"line1"_s, query.value(1).toString()},
                          {u"line2"_s, query.value(2).toString()},
                          {u"currency"_s, query.value(3).toString()},
                          {u"amount"_s, query.value(4).toString()}});
    }
    // Sorted by number here, because ordering the keys as text in SQL could put item 10 ahead of
    // item 2. The header has the order -1 and comes first.
    std::stable_sort(lines.begin(), lines.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return lineOrder(a.value(u"linekey"_s).toString()) <
               lineOrder(b.value(u"linekey"_s).toString());
    });
    QJsonArray rows;
    for (const QJsonObject& line : lines)
        rows.append(line);
    return QJsonDocument(QJsonObject{{u"inputdata"_s, rows}}).toJson(QJsonDocument::Compact);
}

QByteArray OfflineCopy::cartCount() const {
    QSqlQuery query(m_db);
    // The header row is no item and is left out. Two items with the amounts 12.5 and 7.5 give a
    // count of 2 and a sum of 20, joined by a colon; an amount that is no number adds 0 but its
    // line still counts.
    query.prepare(u"SELECT amount FROM cart WHERE vendor = ? AND sale = ? AND linekey <> 'HD'"_s);
    query.addBindValue(Consts::CurrentVendor);
    query.addBindValue(Consts::CurrentSaleNo);
    int count = 0;
    double amount = 0;
    if (query.exec()) {
        while (query.next()) {
            ++count;
            amount += query.value(0).toString().toDouble();
        }
    }
    return (QString::number(count) + u':' + CartLines::numberText(amount)).toUtf8();
}

void OfflineCopy::keepCart(const QByteArray& answer) {
    const QJsonDocument document = QJsonDocument::fromJson(answer);
    // An answer that is no JSON object leaves the copy untouched, while an object with a missing
    // or empty inputdata list empties it.
    if (!document.isObject())
        return;
    // One transaction covers the clear and the new lines, so an interruption cannot leave half a
    // cart.
    m_db.transaction();
    restoreCart(document);
    m_db.commit();
}

// Replaces the salesman's whole cart copy with the lines of the document. The caller holds the
// transaction: both keepCart() and reopenSettle() begin one before the call, and SQLite does not
// nest them.
void OfflineCopy::restoreCart(const QJsonDocument& document) {
    const QJsonArray rows = document.object().value(u"inputdata"_s).toArray();
    applyToCart(u"clearinputdata"_s, {});
    for (const QJsonValue& row : rows) {
        const QJsonObject line = row.toObject();
        // The amount may come as a JSON number or as text. toString() on a number would give empty
        // text, so a number is formatted first and the column holds text either way.
        const QJsonValue amount = line.value(u"amount"_s);
        applyToCart(u"addinputdata"_s,
                    {{u"linekey"_s, line.value(u"linekey"_s).toString()},
                     {u"line1"_s, line.value(u"line1"_s).toString()},
                     {u"line2"_s, line.value(u"line2"_s).toString()},
                     {u"currency"_s, line.value(u"currency"_s).toString()},
                     {u"amount"_s, amount.isDouble() ? CartLines::numberText(amount.toDouble())
                                                     : amount.toString()}});
    }
}

// The only place that changes rows of the cart table. It acts on the signed-in salesman's rows,
// does nothing for a command it does not know, and only logs a failed statement, so the caller's
// transaction goes on.
void OfflineCopy::applyToCart(const QString& command, const Form& form) {
    QSqlQuery query(m_db);
    if (command == u"addinputdata"_s) {
        // Vendor, salesman and linekey form the table's key, so writing a line again replaces it
        // instead of adding a second one.
        query.prepare(u"INSERT OR REPLACE INTO cart (vendor, sale, linekey, line1, line2, currency,"
                      " amount) VALUES (?, ?, ?, ?, ?, ?, ?)"_s);
        query.addBindValue(Consts::CurrentVendor);
        query.addBindValue(Consts::CurrentSaleNo);
        // The names must stay in the order of the column list above, since the placeholders are
        // filled by position.
        for (const char* name : {"linekey", "line1", "line2", "currency", "amount"})
            query.addBindValue(fieldOf(form, QString::fromLatin1(name)));
    } else if (command == u"deleteinputdata"_s) {
        query.prepare(u"DELETE FROM cart WHERE vendor = ? AND sale = ? AND linekey = ?"_s);
        query.addBindValue(Consts::CurrentVendor);
        query.addBindValue(Consts::CurrentSaleNo);
        query.addBindValue(fieldOf(form, u"linekey"_s));
    } else if (command == u"clearinputdata"_s) {
        query.prepare(u"DELETE FROM cart WHERE vendor = ? AND sale = ?"_s);
        query.addBindValue(Consts::CurrentVendor);
        query.addBindValue(Consts::CurrentSaleNo);
    } else {
        return;
    }
    if (!query.exec())
        qCWarning(lcRequest).noquote() << "cart copy:" << query.lastError().text();
}

// Takes the invoice number from the first "||" field of the header's line1: " 1234 ||x" gives
// "1234". Without a header, or with a blank first field, the number in Consts::bill_no is used.
QString OfflineCopy::cartInvoiceNo() const {
    QSqlQuery query(m_db);
    query.prepare(u"SELECT line1 FROM cart WHERE vendor = ? AND sale = ? AND linekey = 'HD'"_s);
    query.addBindValue(Consts::CurrentVendor);
    query.addBindValue(Consts::CurrentSaleNo);
    if (query.exec() && query.next()) {
        const QString invno = lineFields(query.value(0).toString()).value(0).trimmed();
        if (!invno.isEmpty())
            return invno;
    }
    return Consts::bill_no.SaleInvoiceNo;
}

// --- The outbox ----------------------------------------------------------------------------------

int OfflineCopy::pendingCount() const {
    if (!open())
        return 0;
    QSqlQuery query(m_db);
    // Commands set aside in held count as well, because they are still to be sent: while any wait,
    // before() must go on answering the cart from the device.
    query.prepare(u"SELECT (SELECT COUNT(*) FROM outbox WHERE vendor = ? AND sale = ?)"
                  " + (SELECT COUNT(*) FROM held WHERE vendor = ? AND sale = ?)"_s);
    for (int table = 0; table < 2; ++table) {
        query.addBindValue(Consts::CurrentVendor);
        query.addBindValue(Consts::CurrentSaleNo);
    }
    return query.exec() && query.next() ? query.value(0).toInt() : 0;
}

// This is a part of pendingCount() and not an addition to it: a waiting settle is counted in both.
int OfflineCopy::pendingSettles() const {
    if (!open())
        return 0;
    QSqlQuery query(m_db);
    query.prepare(u"SELECT (SELECT COUNT(*) FROM outbox WHERE vendor = ? AND sale = ?"
                  " AND command = 'addnewinvoice') + (SELECT COUNT(*) FROM held"
                  " WHERE vendor = ? AND sale = ? AND command = 'addnewinvoice')"_s);
    for (int table = 0; table < 2; ++table) {
        query.addBindValue(Consts::CurrentVendor);
        query.addBindValue(Consts::CurrentSaleNo);
    }
    return query.exec() && query.next() ? query.value(0).toInt() : 0;
}

// True while a queued command, whether an add or a delete, names this line. The drop button asks
// after it has removed its own row, which would match otherwise.
bool OfflineCopy::linePending(const QString& linekey) const {
    if (!open())
        return false;
    QSqlQuery query(m_db);
    query.prepare(u"SELECT 1 FROM outbox WHERE vendor = ? AND sale = ? AND linekey = ?"_s);
    query.addBindValue(Consts::CurrentVendor);
    query.addBindValue(Consts::CurrentSaleNo);
    query.addBindValue(linekey);
    return query.exec() && query.next();
}

// Looking at the first row is enough, because replay() sends nothing past a refused command and so
// no later one can have been refused.
bool OfflineCopy::refusedWaiting() const {
    const auto first = head();
    return first && !first->refused.isEmpty();
}

// The oldest command of the signed-in salesman. Rows of another salesman stay in the table and
// wait until he signs in.
std::optional<OfflineCopy::Queued> OfflineCopy::head() const {
    if (!open())
        return std::nullopt;
    QSqlQuery query(m_db);
    query.prepare(u"SELECT id, command, form, linekey, refused FROM outbox"
                  " WHERE vendor = ? AND sale = ? ORDER BY id LIMIT 1"_s);
    query.addBindValue(Consts::CurrentVendor);
    query.addBindValue(Consts::CurrentSaleNo);
    if (!query.exec() || !query.next())
        return std::nullopt;
    return Queued{query.value(0).toLongLong(), query.value(1).toString(),
                  formOf(query.value(2).toString()), query.value(3).toString(),
                  query.value(4).toString()};
}

// Dresses the device's answer as a successful one with status 200, so that callers read it just
// like one from the server.
FinishedRequest OfflineCopy::localAnswer(const QByteArray& answer) {
    FinishedRequest done;
    done.result = FinishedRequest::Result::Success;
    done.status = 200;
    done.body = answer;
    done.answer = QString::fromUtf8(answer);
    return done;
}

// Keeps a cart write for later and answers in the server's place. The outbox row, the snapshot of
// a settled cart and the change to the cart copy share one transaction, so that queue and copy
// stay in step. The caller must have opened the database.
FinishedRequest OfflineCopy::enqueue(const QString& command, const Form& form) {
    const QString linekey = fieldOf(form, u"linekey"_s);
    const QByteArray answer = command == u"addnewinvoice"_s
                                  ? cartInvoiceNo().toUtf8()
                                  : QByteArrayLiteral(R"({"status":"1"})");
    const auto first = head();
    m_db.transaction();
    QSqlQuery query(m_db);
    // A new write of a refused line takes its place: that is how it is fixed.
    if (first && !first->refused.isEmpty() && !linekey.isEmpty() && first->linekey == linekey &&
        command != u"addnewinvoice"_s) {
        // The row keeps its id, so the corrected command still goes out first, and the emptied
        // reason lets replay() send it.
        query.prepare(u"UPDATE outbox SET command = ?, form = ?, refused = '' WHERE id = ?"_s);
        query.addBindValue(command);
        query.addBindValue(formText(form));
        query.addBindValue(first->id);
    } else {
        query.prepare(u"INSERT INTO outbox (vendor, sale, command, form, linekey)"
                      " VALUES (?, ?, ?, ?, ?)"_s);
        query.addBindValue(Consts::CurrentVendor);
        query.addBindValue(Consts::CurrentSaleNo);
        query.addBindValue(command);
        query.addBindValue(formText(form));
        query.addBindValue(linekey);
    }
    if (!query.exec()) {
        m_db.rollback();
        qCWarning(lcRequest).noquote() << "not kept to send:" << query.lastError().text();
        FinishedRequest failed;
        // With the default result, ConnectionError, this reads to the caller like a request that
        // never reached the server.
        failed.unreachable = true;
        failed.errorText = u"the change could not be kept on the device"_s;
        return failed;
    }
    if (command == u"addnewinvoice"_s) {
        QSqlQuery kept(m_db);
        kept.prepare(u"INSERT OR REPLACE INTO settled_carts (id, cart) VALUES (?, ?)"_s);
        // A settle takes the INSERT branch above and never the UPDATE, so the last inserted id is
        // its own outbox id, under which reopenSettle() looks for the cart.
        kept.addBindValue(query.lastInsertId());
        kept.addBindValue(cartAnswer());
        kept.exec();
    }
    applyToCart(command, form);
    // A clear ends the work on a reopened settle, so the commands set aside may follow. They are
    // released after the clear has been queued and applied; earlier, it would wipe their lines
    // from the copy and overtake them in the outbox.
    if (command == u"clearinputdata"_s)
        releaseHeld();
    if (!m_db.commit())
        qCWarning(lcRequest).noquote() << "not kept to send:" << m_db.lastError().text();
    qCInfo(lcRequest).noquote() << "kept to send later:" << command << linekey;
    showState();
    emit pendingChanged();
    // Posted to the event loop, so that the caller has its answer before the sending starts. While
    // offline, replay() returns at once.
    QTimer::singleShot(0, this, &OfflineCopy::replay);
    return localAnswer(answer);
}

QString OfflineCopy::describe(const Queued& queued) {
    if (queued.command == u"addnewinvoice"_s)
        return LanguageTexts::byId("00928");
    if (queued.command == u"clearinputdata"_s)
        return LanguageTexts::byId("00930");
    if (queued.command == u"deleteinputdata"_s)
        return LanguageTexts::byId("00929") + u' ' + queued.linekey;
    // Counted from 0, the header shows field 2 of its line1 and an item shows field 3. A line with
    // fewer fields gives an empty name.
    const QStringList line1 = lineFields(fieldOf(queued.form, u"line1"_s));
    if (queued.linekey == u"HD"_s)
        return LanguageTexts::byId("00931") + u' ' + unescaped(line1.value(2));
    return LanguageTexts::byId("00927") + u' ' + unescaped(line1.value(3));
}

// --- Requests ------------------------------------------------------------------------------------

std::optional<FinishedRequest> OfflineCopy::before(const QString& command, Form& form) {
    // A settle kept without a key of its own could make its invoice twice.
    if (command == u"addnewinvoice"_s && fieldOf(form, settleKey).isEmpty())
        form.append({settleKey, QUuid::createUuid().toString(QUuid::WithoutBraces)});
    // Returning nothing means that the request goes to the server as usual.
    if (!Consts::isLogined || !open())
        return std::nullopt;
    // While changes wait, the cart is the device's: new ones queue up behind them.
    const bool local = offline() || pendingCount() > 0;
    if (cartWrites.contains(command) && local)
        return enqueue(command, form);
    if (command == u"inputdataapp"_s && local)
        return localAnswer(cartAnswer());
    if (command == u"inputdatacount"_s && local)
        return localAnswer(cartCount());
    // These lookups do not depend on the cart, so waiting changes alone do not divert them; only
    // being offline does. When no answer was kept, the request is still tried.
    if (copiedCommand(command) && offline()) {
        if (auto kept = keptAnswer(requestKey(command, form)))
            return localAnswer(*kept);
    }
    return std::nullopt;
}

// Takes the answer on its way to the caller and either copies it, replaces it with one from the
// device or passes it on unchanged.
FinishedRequest OfflineCopy::after(const QString& command, const Form& form, FinishedRequest done) {
    if (!Consts::isLogined || !open())
        return done;
    // The loss of the server shows first in a request that before() let through, so the same
    // fallbacks are repeated here.
    if (done.unreachable) {
        if (cartWrites.contains(command))
            return enqueue(command, form);
        if (command == u"inputdataapp"_s)
            return localAnswer(cartAnswer());
        if (command == u"inputdatacount"_s)
            return localAnswer(cartCount());
        if (copiedCommand(command)) {
            if (auto kept = keptAnswer(requestKey(command, form)))
                return localAnswer(*kept);
        }
        return done;
    }
    // Neither a failure nor an authentication error may overwrite a good answer kept earlier.
    if (done.failed() || done.body.contains("Authentication error"))
        return done;
    if (copiedCommand(command)) {
        keepAnswer(requestKey(command, form), done.body);
    } else if (command == u"inputdataapp"_s && pendingCount() == 0) {
        // Taken only while nothing waits: the server's cart lacks the changes still queued, and
        // copying it would remove them from the device.
        keepCart(done.body);
    } else if (cartWrites.contains(command) && CartLines::statusOk(done.answer) &&
               pendingCount() == 0) {
        // A command sent from the outbox is in the copy already, and what came after it too.
        m_db.transaction();
        applyToCart(command, form);
        m_db.commit();
    }
    return done;
}

// A status above 0 means that the server answered, even if with an error. A failure that has
// neither mark, such as a refused certificate, leaves the state as it was.
void OfflineCopy::outcome(const FinishedRequest& done) {
    if (done.unreachable)
        setServerUnreached(true);
    else if (done.status > 0)
        setServerUnreached(false);
}

void OfflineCopy::setServerUnreached(bool unreached) {
    // Acts on a change only, so a run of failed requests logs and signals the loss once.
    if (m_serverUnreached == unreached)
        return;
    m_serverUnreached = unreached;
    qCInfo(lcRequest) << (unreached ? "server out of reach" : "server answers again");
    // Not from inside the finishing request.
    QTimer::singleShot(0, this, [this] {
        showState();
        emit pendingChanged();
        replay();
    });
}

// Runs at a fixed interval. Without a connection of the device it only refreshes the display; with
// the server believed reachable it sends what waits; otherwise it asks the server for the small
// cart count to learn whether it is back.
void OfflineCopy::lookForServer() {
    const bool deviceOffline = !Platform::Get().reachability().online();
    if (deviceOffline != m_deviceOffline) {
        m_deviceOffline = deviceOffline;
        emit pendingChanged();
    }
    showState();
    if (!Consts::isLogined || m_deviceOffline)
        return;
    if (!m_serverUnreached) {
        // Picks up a command that an earlier status of 500 or more left in the outbox. With
        // nothing to send it returns at once.
        replay();
        return;
    }
    // One question at a time, or slow timeouts would pile up requests while the server is away.
    if (m_looking)
        return;
    // Any answer says the server is back; outcome() hears it.
    m_looking = true;
    const Form form = RequestFrame::withCommon({{u"sale"_s, Consts::CurrentSaleNo}},
                                               appendedFields(Routine::InvDSMgr));
    RequestFrame::Get().postThen(u"inputdatacount"_s, form, this,
                                 [this](const FinishedRequest&) { m_looking = false; });
}

void OfflineCopy::showState() {
    if (!open())
        return;
    const int pending = Consts::isLogined ? pendingCount() : 0;
    TxtOffline->setText(offline() ? LanguageTexts::byId("00920") : QString());
    // With three commands waiting, one of them a settle, this reads as text 00921 and 3, then a
    // comma, text 00926 and 1. The second part is left out when no settle waits.
    QString waiting;
    if (pending > 0) {
        waiting = LanguageTexts::byId("00921") + u' ' + QString::number(pending);
        if (const int settles = pendingSettles(); settles > 0)
            waiting += u", "_s + LanguageTexts::byId("00926") + u' ' + QString::number(settles);
    }
    TxtPending->setText(waiting);
    // The panel also stays up online until the last waiting change has been sent.
    panelOffline->setShown(Consts::isLogined && (offline() || pending > 0));
    const auto first = Consts::isLogined ? head() : std::nullopt;
    const bool refused = first && !first->refused.isEmpty();
    TxtRefused->setText(refused ? LanguageTexts::byId("00923") + u'\n' + describe(*first)
                                : QString());
    panelRefused->setShown(refused);
}

// --- Sending the outbox --------------------------------------------------------------------------

void OfflineCopy::replay() {
    // Sends the first waiting command only; onSent() calls again for the next, so the server
    // receives them in the order they were made. m_sending keeps a second call from posting the
    // same command twice while its answer is out.
    if (m_sending || offline() || !Consts::isLogined || Consts::user_token.isEmpty() ||
        Consts::user_token == m_refusedToken || !open())
        return;
    const auto first = head();
    // A refused command blocks those behind it, because they may build on it: a clear sent past a
    // refused settle would empty the order on the server.
    if (!first || !first->refused.isEmpty())
        return;
    m_sending = true;
    // The common fields are added to a copy at each sending, and the kept form stays as it was
    // queued.
    const Form form = RequestFrame::withCommon(first->form, appendedFields(Routine::InvDSMgr));
    qCInfo(lcRequest).noquote() << "sending kept" << first->command << first->linekey;
    // The id and the command are captured by value, since the local row is gone by the time the
    // answer arrives.
    RequestFrame::Get().postThen(first->command, form, this,
                                 [this, id = first->id, command = first->command](
                                     const FinishedRequest& done) { onSent(id, command, done); });
}

void OfflineCopy::onSent(qint64 id, const QString& command, const FinishedRequest& done) {
    // Released before any of the returns below, or no later replay() could send again.
    m_sending = false;
    // Out of reach again, or the token is gone (the salesman signs in again): it waits.
    if (done.unreachable || done.answer.contains(u"Authentication error"_s))
        return;
    QString refusal;
    // The server's own trouble passes; it is sent again at the next look.
    if (done.status >= 500)
        return;
    // A status of 503 has already returned above and waits, while 400 as a protocol error is the
    // server's verdict on this command and marks it refused. Other failures say nothing about the
    // command, so it stays queued. A settle that succeeds without an invoice number counts as
    // refused too.
    if (done.result == FinishedRequest::Result::ProtocolError)
        refusal = done.errorText;
    else if (done.failed())
        return;
    else if (command == u"addnewinvoice"_s && !CartLines::readInvoiceNo(done.answer))
        refusal = u"no invoice number answered"_s;
    QSqlQuery query(m_db);
    if (!refusal.isEmpty()) {
        qCWarning(lcRequest).noquote() << "the server refused the kept" << command << refusal;
        // The row stays in place with its reason, which stops replay() and makes showState() open
        // the refused panel.
        query.prepare(u"UPDATE outbox SET refused = ? WHERE id = ?"_s);
        query.addBindValue(refusal.isEmpty() ? u"refused"_s : refusal);
        query.addBindValue(id);
        query.exec();
        showState();
        emit pendingChanged();
        return;
    }
    if (command == u"addnewinvoice"_s)
        qCInfo(lcRequest).noquote() << "kept order made invoice" << done.answer.trimmed();
    m_db.transaction();
    // Removed only after the server has taken it. If the application ends before this point, the
    // command is sent again, a settle with the same key.
    query.prepare(u"DELETE FROM outbox WHERE id = ?"_s);
    query.addBindValue(id);
    if (!query.exec())
        qCWarning(lcRequest).noquote() << "sent change not removed:" << query.lastError().text();
    forgetSettledCart(id);
    m_db.commit();
    showState();
    emit pendingChanged();
    // Goes on with the next command until the outbox is empty or one has to wait.
    replay();
}

// A refused settle is first turned back into the cart it came from. For another command the row
// stays, and writing the same line again replaces it in enqueue().
void OfflineCopy::onbtnRefusedOpenClick() {
    const auto first = head();
    if (!first || first->refused.isEmpty())
        return;
    if (first->command == u"addnewinvoice"_s)
        reopenSettle(*first);
    emit fixRequested();
}

// Outbox ids are never reused (AUTOINCREMENT), so for a command that was no settle nothing
// matches, and callers need not ask which it was.
void OfflineCopy::forgetSettledCart(qint64 id) {
    QSqlQuery query(m_db);
    query.prepare(u"DELETE FROM settled_carts WHERE id = ?"_s);
    query.addBindValue(id);
    query.exec();
}

// The refused settle and the clear that followed it leave the outbox; the cart is again the
// order as it was settled (the server's cart still holds it, its clear never sent); whatever
// came after waits aside until the order is settled again or the cart emptied.
void OfflineCopy::reopenSettle(const Queued& settle) {
    m_db.transaction();
    QSqlQuery query(m_db);
    query.prepare(u"SELECT cart FROM settled_carts WHERE id = ?"_s);
    query.addBindValue(settle.id);
    // Stays empty when no snapshot was kept; the cart copy is then left as it is.
    const std::optional<QByteArray> cart =
        query.exec() && query.next() ? std::optional(query.value(0).toByteArray()) : std::nullopt;
    // The last id that is dropped rather than set aside. With the settle at 7, its clear at 8 and
    // adds at 9 and 10, this becomes 8: rows 9 and 10 move to held, and 7 to 10 leave the outbox.
    // When the next command is no clear, it stays 7 and everything after it is held.
    qint64 last = settle.id;
    query.prepare(u"SELECT id, command FROM outbox WHERE vendor = ? AND sale = ? AND id > ?"
                  " ORDER BY id LIMIT 1"_s);
    query.addBindValue(Consts::CurrentVendor);
    query.addBindValue(Consts::CurrentSaleNo);
    query.addBindValue(settle.id);
    if (query.exec() && query.next() && query.value(1).toString() == u"clearinputdata"_s)
        last = query.value(0).toLongLong();
    bool done = true;
    // The copy into held must come before the delete, which removes the same rows from the outbox.
    const QList<std::pair<QString, qint64>> steps = {
        {u"INSERT INTO held (id, vendor, sale, command, form, linekey) SELECT id, vendor, sale,"
         " command, form, linekey FROM outbox WHERE vendor = ? AND sale = ? AND id > ?"_s,
         last},
        {u"DELETE FROM outbox WHERE vendor = ? AND sale = ? AND id >= ?"_s, settle.id},
    };
    for (const auto& [statement, from] : steps) {
        query.prepare(statement);
        query.addBindValue(Consts::CurrentVendor);
        query.addBindValue(Consts::CurrentSaleNo);
        query.addBindValue(from);
        // After a failed step the next one is not run, so a failed copy can never be followed by
        // the delete.
        done = done && query.exec();
    }
    if (!done) {
        qCWarning(lcRequest).noquote()
            << "refused settle not reopened:" << query.lastError().text();
        // Leaves the outbox as it was, with the settle still refused at its head.
        m_db.rollback();
        return;
    }
    forgetSettledCart(settle.id);
    // Written straight to the copy and not through enqueue(), so restoring the lines queues no new
    // commands.
    if (cart)
        restoreCart(QJsonDocument::fromJson(*cart));
    m_db.commit();
    qCInfo(lcRequest).noquote() << "reopened the refused settle in the cart";
    showState();
    emit pendingChanged();
}

// Inside the caller's transaction: the commands set aside go back to the outbox behind what is
// there, and onto the cart copy.
void OfflineCopy::releaseHeld() {
    QSqlQuery held(m_db);
    held.prepare(u"SELECT id, command, form, linekey FROM held WHERE vendor = ? AND sale = ?"
                 " ORDER BY id"_s);
    held.addBindValue(Consts::CurrentVendor);
    held.addBindValue(Consts::CurrentSaleNo);
    if (!held.exec())
        return;
    QSqlQuery query(m_db);
    while (held.next()) {
        const QString command = held.value(1).toString();
        // The command gets a new id at the end of the outbox, and reading held by id keeps the old
        // order among them.
        query.prepare(u"INSERT INTO outbox (vendor, sale, command, form, linekey)"
                      " VALUES (?, ?, ?, ?, ?)"_s);
        query.addBindValue(Consts::CurrentVendor);
        query.addBindValue(Consts::CurrentSaleNo);
        query.addBindValue(command);
        query.addBindValue(held.value(2).toString());
        query.addBindValue(held.value(3).toString());
        if (!query.exec())
            continue;
        const QVariant id = query.lastInsertId();
        // A held settle's snapshot is still filed under the old id. Without this move, a later
        // refusal of that settle would not find its cart.
        query.prepare(u"UPDATE settled_carts SET id = ? WHERE id = ?"_s);
        query.addBindValue(id);
        query.addBindValue(held.value(0));
        query.exec();
        // Repeats each command on the copy in its turn, so that the cart shows the later work
        // again.
        applyToCart(command, formOf(held.value(2).toString()));
    }
    query.prepare(u"DELETE FROM held WHERE vendor = ? AND sale = ?"_s);
    query.addBindValue(Consts::CurrentVendor);
    query.addBindValue(Consts::CurrentSaleNo);
    query.exec();
}

// Gives up the refused command for good; the ones behind it stay queued.
void OfflineCopy::onbtnRefusedDropClick() {
    const auto first = head();
    // Asked again at the click, since the outbox may have changed since the panel was shown.
    if (!first || first->refused.isEmpty())
        return;
    m_db.transaction();
    QSqlQuery query(m_db);
    query.prepare(u"DELETE FROM outbox WHERE id = ?"_s);
    query.addBindValue(first->id);
    query.exec();
    forgetSettledCart(first->id);
    // A dropped line that nothing later writes again leaves the cart copy too.
    if (first->command == u"addinputdata"_s && !linePending(first->linekey)) {
        applyToCart(u"deleteinputdata"_s, {{u"linekey"_s, first->linekey}});
    }
    m_db.commit();
    qCInfo(lcRequest).noquote() << "dropped the kept" << first->command << first->linekey;
    showState();
    emit pendingChanged();
    if (first->command == u"addnewinvoice"_s)
        MessageDlgs::instance().showMessageDlgOK(LanguageTexts::byId("00932"));
    // With the refused command gone from the head, those behind it can be sent again.
    replay();
}
