/*
 * Signs a salesman in and keeps the session state that follows from it: vendor, token,
 * permissions, notices and the lists behind the setup pages. Init drives the sign-in with blocking
 * requests, each of which must succeed before the next step, and fills the Consts values that
 * later requests send along. Permissions and notices then arrive through callbacks, so their
 * answers can come in after the session has moved on. The setup methods share SaleArray, UserArray
 * and CustidItems, where list positions carry meaning. Registration and password recovery sort a
 * refusal by the server from a failed request before they report anything.
 */
#include "SaleDSMgr.h"

#include "Answer.h"
#include "AppConfig.h"
#include "Common.h"
#include "Consts.h"
#include "LanguageTexts.h"
#include "Log.h"
#include "MainProgram.h"
#include "MessageDlgs.h"
#include "SolkMain.h"
#include "SysNoReadWrite.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {
// Compared with a strict "greater than", so a poll is due only once more than five minutes have
// passed since the last request for notices.
constexpr double noticeMinutes = 5;
} // namespace

// The clock starts at construction, before anyone is signed in. The timer runs from then on, and
// pollNoticesWhenDue decides at each tick whether there is something to do.
SaleDSMgr::SaleDSMgr() {
    startTime = Scheduler::instance().now();
    m_noticeTimer = Scheduler::instance().every(1, [this] { pollNoticesWhenDue(); });
}

FinishedRequest SaleDSMgr::GetRequest(const QString& command, const Form& form) {
    return RequestFrame::Get().request(Routine::SaleDSMgr, command, form);
}

// Hands back text only, so a caller can't tell status codes apart. The account methods further
// down make the same routine request themselves because they need the status and the error text.
QString SaleDSMgr::CallRequestMain(const QString& command, const Form& form) {
    return MessageDlgs::answerText(
        RequestFrame::Get().request(Routine::SaleDSMgrCallRequestMain, command, form));
}

// Runs the whole sign-in in order: look up the vendor, check the password, take over the session,
// then set permissions and screens. Any failure returns early and leaves the login panel as it is.
// What earlier steps have already stored in Consts stays there, for example the vendor number
// after a wrong password.
void SaleDSMgr::Init() {
    // Counted up before anything can fail, so even an unsuccessful attempt makes a permission
    // answer still under way for the previous sign-in count as outdated in loadPermissions.
    ++m_signIn;
    MainProgram& login = MainProgram::Get();
    const QString account = login.LoginVendortext->text().toUpper();
    const QString salesman = login.LoginSaletext->text().toUpper();
    // Every sign-in starts from the configured company path, never from an earlier vendor's.
    Consts::CoPath = AppConfig::companyPath();
    // Has to be settled before the first request below, since this account uses its own base
    // address and company path.
    if (account == u"TOLV"_s) {
        Consts::CoPath = u"tolv/"_s;
        Consts::httpurl = AppConfig::tolvApiBaseAddress();
    }

    // The vendor is looked up by name first, because its number isn't known until
    // DoRefreshVendorData has stored it. This goes out through postBlocking rather than a routine,
    // so the form is complete as written here.
    const FinishedRequest vendor = RequestFrame::Get().postBlocking(
        u"getuserid"_s,
        {{u"name"_s, Consts::CurrentVendorName}, {u"appno"_s, QString::number(Consts::AppNo)}});
    if (vendor.failed()) {
        MessageDlgs::instance().showMessageDlgOK(LanguageTexts::byId("00069"), Qt::AlignCenter);
        qCWarning(lcRequest).noquote() << "getuserid failed:" << vendor.errorText;
        return;
    }
    // DoRefreshVendorData has already told the user what went wrong when it returns false, so
    // nothing more is shown here.
    if (!DoRefreshVendorData(vendor.answer))
        return;

    const FinishedRequest signIn =
        GetRequest(u"custlogin"_s, {{u"auth_name"_s, account},
                                    {u"custid"_s, Consts::CurrentCustomerid},
                                    {u"auth_sale"_s, salesman},
                                    {u"auth_password"_s, Common::LockPass(Consts::CurrentPwd)}});
    // The server holds back sign-ins after too many wrong passwords.
    if (signIn.status == 429) {
        MessageDlgs::instance().showMessageDlgOK(LanguageTexts::byId("00791"), Qt::AlignCenter);
        qCWarning(lcRequest).noquote() << "custlogin refused:" << signIn.answer;
        return;
    }
    // The order of the two tests matters: DoRefreshDataSource stores the token and marks the
    // session as signed in, so it may only see an answer that passed the error check.
    if (!MessageDlgs::NoAnyError(signIn) || !DoRefreshDataSource(signIn.answer))
        return;
    // Taken only from an accepted sign-in. It replaces the configured path set at the top when the
    // answer names a usable one; otherwise that path stays.
    takeCompanyPath(Answer::object(signIn.answer), u"custlogin"_s);
    SolkMain::Get().onSignedIn();

    SysNoReadWrite::Get().Init();
    // Everything is switched off first, so that rights of the previous salesman don't stay active
    // while loadPermissions waits for its answer. This relies on CurrentSaleNo, which
    // DoRefreshDataSource has just set. Only the exact upper-case number "ADMIN" gets all
    // functions without asking the server.
    SetAdminFunction(false);
    if (Consts::CurrentSaleNo == u"ADMIN"_s)
        SetAdminFunction(true);
    else
        loadPermissions();
    HttpGetNotices();

    SolkMain& main = SolkMain::Get();
    main.m_PageControlPnl->hide();
    main.panelLogin->hide();
    main.panelStock->show();
    main.showCartState();
    main.getVendorInfo();
    emit advertisementsRequested();
    main.onbtnStockClick();
}

// An answer without the field leaves Consts::CoPath untouched. A value that isn't a string is
// treated as an empty path and put to the same check as any other, so a number or null is never
// turned into a path by conversion. `command` only serves the log line.
void SaleDSMgr::takeCompanyPath(const QJsonObject& answer, const QString& command) {
    if (!answer.contains(u"copath"_s))
        return;
    const QJsonValue value = answer.value(u"copath"_s);
    const QString path = value.isString() ? value.toString() : QString();
    if (!AppConfig::isCompanyPath(path)) {
        qCWarning(lcRequest).noquote()
            << command
            << "answered an unusable company path:" << value.toVariant().toString().left(80);
        return;
    }
    Consts::CoPath = path;
}

// Stores the vendor's number, logo name and currency from the first element of "userid". When the
// answer is empty or has no such element, it shows a message and returns false before anything in
// Consts is changed.
bool SaleDSMgr::DoRefreshVendorData(const QString& answer) {
    const QJsonObject vendor = Answer::firstElement(answer, "userid");
    if (answer.trimmed().isEmpty() || vendor.isEmpty()) {
        MessageDlgs::instance().showMessageDlgOK(LanguageTexts::byId("00065"), Qt::AlignCenter);
        return false;
    }
    Consts::CurrentVendor = Answer::text(vendor.value(u"number"_s));
    Consts::CurrentLogoName = Answer::text(vendor.value(u"logoname"_s));
    Consts::userCurrency = Answer::text(vendor.value(u"currency"_s));
    if (const auto symbol = LanguageTexts::currencySymbol(Consts::userCurrency)) {
        Consts::userCurrenysymbol = *symbol;
    } else {
        // A currency without a known symbol falls back to HKD as a whole, code and symbol
        // together, so that amounts are not shown with a code and a symbol that don't belong
        // together.
        Consts::userCurrency = u"HKD"_s;
        Consts::userCurrenysymbol = u"$"_s;
        Consts::CurrentCurrency = u"HKD"_s;
    }
    return true;
}

// Turns the sign-in answer into the session. An empty answer leaves SaleRec as it was, while one
// that isn't a JSON object, or is an empty one, leaves it cleared; in both cases the Consts
// values, including the old token and isLogined, are not touched.
bool SaleDSMgr::DoRefreshDataSource(const QString& answer) {
    if (answer.trimmed().isEmpty()) {
        MessageDlgs::instance().showMessageDlgOK(LanguageTexts::byId("00065"), Qt::AlignCenter);
        return false;
    }
    SaleRec.Clear();
    const QJsonDocument document = QJsonDocument::fromJson(answer.toUtf8());
    // A text that can't be parsed gives a null document, whose object is empty, so the one test
    // below covers broken JSON, an array and "{}" alike.
    const QJsonObject object = document.object();
    if (object.isEmpty()) {
        MessageDlgs::instance().showMessageDlgOK(LanguageTexts::byId("00062"), Qt::AlignCenter);
        return false;
    }
    SaleRec.mId = 1;
    SaleRec.number = Answer::text(object.value(u"number"_s));
    SaleRec.name = Answer::text(object.value(u"name"_s));
    SaleRec.MTDSale = static_cast<float>(Answer::number(object.value(u"MTDSale"_s)));
    SaleRec.Logined = Answer::whole(object.value(u"Logined"_s));
    Consts::user_token = Answer::text(object.value(u"api_token"_s));
    Consts::SaleAmtOfThisMonth = Answer::number(object.value(u"MTDSale"_s));
    // From here on the timer's notice polling is active, so the token above has to be stored by
    // then.
    Consts::isLogined = true;
    Consts::CurrentSale = SaleRec.name.toUpper();
    // The number keeps the case in which the server wrote it, unlike the name above. Init compares
    // it with "ADMIN" exactly.
    Consts::CurrentSaleNo = SaleRec.number;
    return true;
}

// Sets all functions at once for the current salesman, then refreshes the menu, which would
// otherwise go on showing the earlier rights.
void SaleDSMgr::SetAdminFunction(bool isallow) {
    Consts::FuncAllow.setAll(isallow);
    Consts::FuncAllow.saleman = Consts::CurrentSaleNo;
    SolkMain::Get().setmenuActive();
}

// Returns false and leaves `func` alone when the answer has no "allow" element. Otherwise it sets
// each flag in the table that SaveAllowFunction also writes from, so both sides use the same field
// names.
bool SaleDSMgr::readPermissions(const QString& answer, AllowFuncInfo& func) {
    const QJsonObject flags = Answer::firstElement(answer, "allow");
    if (flags.isEmpty())
        return false;
    for (const auto& flag : AllowFuncInfo::flags()) {
        const QJsonValue value = flags.value(QLatin1String(flag.name));
        // Only the JSON number 1 grants a function. A missing field, true, the string "1" or the
        // number 2 all switch it off.
        func.*flag.field = value.isDouble() && value.toDouble() == 1;
    }
    return true;
}

// Asks for the rights without holding up the screen. Until the answer is in, and also if it fails,
// the state set by SetAdminFunction(false) in Init remains.
void SaleDSMgr::loadPermissions() {
    // The sign-in count and the salesman are copied now because both may have changed by the time
    // of the answer. If this was sign-in 3 and somebody has signed in again since, m_signIn is 4
    // and the answer is dropped, so it can't give one salesman's rights to another.
    const int signIn = m_signIn;
    const QString salesman = Consts::CurrentSaleNo;
    const Form form = {{u"vendor"_s, Consts::CurrentVendor},
                       {u"sale"_s, salesman},
                       {u"api_token"_s, Consts::user_token}};
    RequestFrame::Get().postThen(u"getallowfunction"_s, form, this,
                                 [this, signIn, salesman](const FinishedRequest& request) {
                                     if (signIn != m_signIn || !MessageDlgs::NoAnyError(request))
                                         return;
                                     AllowFuncInfo func;
                                     func.saleman = salesman;
                                     // An empty answer is accepted quietly and an unreadable one
                                     // is logged. Either way `func` is stored below with no flag
                                     // read from the answer.
                                     if (!request.answer.trimmed().isEmpty() &&
                                         !readPermissions(request.answer, func))
                                         qCWarning(lcSession) << "unreadable permission answer";
                                     Consts::FuncAllow = func;
                                     SolkMain::Get().setmenuActive();
                                 });
}

// The clock counts seconds, hence the division by 60. At 300 seconds the value is 5 and nothing is
// sent; at 360 it is 6 and the notices are fetched, provided someone is signed in.
void SaleDSMgr::pollNoticesWhenDue() {
    minutes = (Scheduler::instance().now() - startTime) / 60;
    if (Consts::isLogined && minutes > noticeMinutes)
        HttpGetNotices();
}

void SaleDSMgr::HttpGetNotices() {
    // Restarted before sending, not when the answer arrives, so the timer doesn't send a second
    // request while the first is under way. A failed request also waits the full interval before
    // the next try.
    startTime = Scheduler::instance().now();
    const Form form = {{u"msg"_s, u"Reload"_s},
                       {u"sale"_s, Consts::CurrentSaleNo},
                       {u"vendor"_s, Consts::CurrentVendor},
                       {u"api_token"_s, Consts::user_token}};
    RequestFrame::Get().postThen(u"getnotice"_s, form, this,
                                 [this](const FinishedRequest& request) {
                                     if (MessageDlgs::NoAnyError(request))
                                         DoRefreshNotices(request.answer);
                                 });
}

// Builds the settings key that marks a notice as handled on this device. Message "Reload",
// salesman "S1", kind "K" and id 7 give "Reload-S1-K-7". Changing this format would make notices
// already handled run again.
QString SaleDSMgr::noticeDoneKey(const QString& msg, const QString& salesman, const QString& kind,
                                 qint64 id) {
    return msg + u'-' + salesman + u'-' + kind + u'-' + QString::number(id);
}

// Works through the notices in the order received: "Reload" ones start a reload, "Invoice Sent"
// ones are gathered into one text, and other messages are skipped. An unreadable answer gives an
// empty array and so does nothing.
void SaleDSMgr::DoRefreshNotices(const QString& answer) {
    if (answer.trimmed().isEmpty())
        return;
    const QJsonArray notices =
        QJsonDocument::fromJson(answer.toUtf8()).object().value(u"notice"_s).toArray();
    QString reloadCaption;
    QString invoices;
    QString previousCustomer;
    for (const QJsonValue& element : notices) {
        const QJsonObject notice = element.toObject();
        const QString msg = Answer::text(notice.value(u"msg"_s));
        if (msg == u"Reload"_s) {
            const QString kind = Answer::text(notice.value(u"invno"_s));
            const QString key =
                noticeDoneKey(msg, Consts::CurrentSaleNo, kind,
                              static_cast<qint64>(Answer::number(notice.value(u"id"_s))));
            // The server may send the same notice on every poll, so a reload already marked for
            // this salesman is passed over.
            if (AppConfig::integer(key, 0) != 0)
                continue;
            SolkMain::Get().ReloadStartbyNotices(kind, Answer::text(notice.value(u"number"_s)));
            // Marked only after the reload was started, so a notice whose reload never got that
            // far is taken up again at the next poll.
            AppConfig::setValue(key, 1);
            // Assigned rather than appended, so several reloads in one answer still give a single
            // caption line.
            reloadCaption = LanguageTexts::byId(u"00110"_s) + LanguageTexts::byId(u"00203"_s);
        } else if (msg == u"Invoice Sent"_s) {
            const QString customer = Answer::text(notice.value(u"customerid"_s));
            // A heading is written only when the customer differs from the one just before.
            // Invoices 1, 2, 3, 4 for customers A, A, B, A give "1,2," under A, "3," under B and
            // "4," under a second A heading, so the grouping depends on the server's order.
            if (customer != previousCustomer) {
                invoices += u"\n"_s + Answer::text(notice.value(u"customername"_s)) + u"\n"_s;
                previousCustomer = customer;
            }
            invoices += Answer::text(notice.value(u"invno"_s)) + u","_s;
        }
    }
    // Reload notices alone open no dialog and leave ShowNotice as it was; their caption appears
    // only above a list of invoices.
    if (invoices.isEmpty())
        return;
    ShowNotice = true;
    MessageDlgs::instance().showMessageDlgScrollOK(reloadCaption + u"\n"_s + invoices,
                                                   Qt::AlignVCenter | Qt::AlignLeft);
}

// Sends a deletion only after DoRefreshNotices has shown a dialog. The flag is cleared before the
// request goes out, so repeated calls send it once; a failed deletion is not sent again until
// another dialog has set the flag.
void SaleDSMgr::HttpDeleteNotices() {
    if (!ShowNotice)
        return;
    ShowNotice = false;
    const Form form = {{u"msg"_s, u"Reload"_s},
                       {u"sale"_s, Consts::CurrentSaleNo},
                       {u"vendor"_s, Consts::CurrentVendor},
                       {u"api_token"_s, Consts::user_token}};
    RequestFrame::Get().postThen(u"deletenotice"_s, form, this, [](const FinishedRequest& request) {
        MessageDlgs::NoAnyError(request);
    });
}

// Setup pages.

QList<SaleInfo> SaleDSMgr::readSalesmen(const QString& answer) {
    QList<SaleInfo> salesmen;
    for (const QJsonValue& element : Answer::array(answer, "sale")) {
        const QJsonObject row = element.toObject();
        SaleInfo man;
        // The id is the position in the resulting list, not in the answer. With three rows of
        // which the second has no number, the kept ones get ids 0 and 1.
        man.mId = static_cast<int>(salesmen.size());
        man.number = Answer::text(row.value(u"number"_s));
        man.name = Answer::text(row.value(u"name"_s));
        man.Logined = Answer::whole(row.value(u"Logined"_s));
        if (!man.number.isEmpty())
            salesmen.append(man);
    }
    return salesmen;
}

// Works like readSalesmen, except that the customer id decides whether a row is kept, since it is
// what later requests identify the account by.
QList<UserInfo> SaleDSMgr::readUsers(const QString& answer) {
    QList<UserInfo> users;
    for (const QJsonValue& element : Answer::array(answer, "user")) {
        const QJsonObject row = element.toObject();
        UserInfo user;
        user.mId = static_cast<int>(users.size());
        user.number = Answer::text(row.value(u"number"_s));
        user.customerid = Answer::text(row.value(u"customerid"_s));
        user.name = Answer::text(row.value(u"name"_s));
        if (!user.customerid.isEmpty())
            users.append(user);
    }
    return users;
}

// Fetches the salesmen with a blocking request and offers their numbers. After an error or an
// empty answer the list from an earlier call is used instead. The index is set where a number
// equals `Man` exactly; without a match it keeps the default of Choice.
SaleDSMgr::Choice SaleDSMgr::SetupSaleman(const QString& Man) {
    MessageDlgs::instance().ShowLoadingText();
    const FinishedRequest request =
        GetRequest(u"getallsaleman"_s, {{u"custid"_s, Consts::CurrentCustomerid},
                                        {u"api_token"_s, Consts::user_token}});
    if (MessageDlgs::NoAnyError(request) && !request.answer.trimmed().isEmpty())
        SaleArray = readSalesmen(request.answer);
    Choice choice;
    for (const SaleInfo& man : std::as_const(SaleArray)) {
        if (man.number == Man)
            choice.index = static_cast<int>(choice.options.size());
        choice.options.append({man.number, QString()});
    }
    return choice;
}

// Offers every account but the current one and fills CustidItems in step with the options.
// Clearing that list before the wait means no old position can be looked up if the request fails
// and the list ends up shorter.
SaleDSMgr::Choice SaleDSMgr::SetupUser() {
    CustidItems.clear();
    MessageDlgs::instance().ShowLoadingText();
    const FinishedRequest request =
        GetRequest(u"getalluser"_s, {{u"api_token"_s, Consts::user_token}});
    if (MessageDlgs::NoAnyError(request) && !request.answer.trimmed().isEmpty())
        UserArray = readUsers(request.answer);
    Choice choice;
    for (const UserInfo& user : std::as_const(UserArray)) {
        if (user.customerid == Consts::CurrentCustomerid)
            continue;
        choice.options.append({user.name, QString()});
        // Appended together with the option above, so both share one index. With users A, B and C
        // and B signed in, the options are A and C: position 1 is C here but B in UserArray, which
        // is why UserArray must not be indexed by the chosen option.
        CustidItems.append(user.customerid);
    }
    return choice;
}

// Sends every flag, switched off ones included, as "1" or "0", so the server gets the complete set
// and not just the changes. The rights in force in this session are not altered here.
void SaleDSMgr::SaveAllowFunction(const AllowFuncInfo& Func) {
    Form form = {{u"sale"_s, Func.saleman.toUpper()}};
    for (const auto& flag : AllowFuncInfo::flags())
        form.append({QLatin1String(flag.name), Func.*flag.field ? u"1"_s : u"0"_s});
    form.append({u"vendor"_s, Consts::CurrentVendor});
    form.append({u"api_token"_s, Consts::user_token});
    // Copied for the callback, which runs after this method has returned, when the reference
    // `Func` may no longer be valid.
    const QString salesman = Func.saleman;
    RequestFrame::Get().postThen(u"setallowfunction"_s, form, this,
                                 [salesman](const FinishedRequest& request) {
                                     if (MessageDlgs::NoAnyError(request))
                                         qCInfo(lcSession).noquote() << "permissions of" << salesman
                                                                     << "saved:" << request.answer;
                                 });
}

// Fetches another salesman's rights for the caller and leaves Consts::FuncAllow alone. `done` gets
// false and an empty text after an error, otherwise true and the raw answer, which may itself be
// empty. If `context` is gone by then, `done` is not called at all, so nothing may depend on it to
// clean up.
void SaleDSMgr::LoadAllowFunction(const QString& salesman, QObject* context,
                                  std::function<void(bool, const QString&)> done) {
    const Form form = {{u"vendor"_s, Consts::CurrentVendor},
                       {u"sale"_s, salesman},
                       {u"api_token"_s, Consts::user_token}};
    RequestFrame::Get().postThen(u"getallowfunction"_s, form, context,
                                 [done](const FinishedRequest& request) {
                                     const bool readable = MessageDlgs::NoAnyError(request);
                                     done(readable, readable ? request.answer : QString());
                                 });
}

void SaleDSMgr::UpdateFixSalemanHttp(const QString& User, const QString& Saleman) {
    const Form form = {{u"fixsalemen"_s, Saleman},
                       {u"custid"_s, User},
                       {u"vendor"_s, Consts::CurrentVendor},
                       {u"api_token"_s, Consts::user_token}};
    RequestFrame::Get().postThen(
        u"updatecustomersaleman"_s, form, this, [User](const FinishedRequest& request) {
            if (MessageDlgs::NoAnyError(request))
                qCInfo(lcRequest).noquote()
                    << "salesman of account" << User << "set:" << request.answer;
        });
}

// `Useridx` is a position in the options from the latest SetupUser call. Out of range, including
// -1 for no selection, gives an empty text without a request. A failed request gives the same, so
// the caller can't tell it from an account with no salesman set.
QString SaleDSMgr::GetCustomerFixSalemanHttp(int Useridx) {
    if (Useridx < 0 || Useridx >= CustidItems.size())
        return QString();
    const FinishedRequest request =
        GetRequest(u"getcustomerfixsaleman"_s,
                   {{u"custid"_s, CustidItems[Useridx]}, {u"api_token"_s, Consts::user_token}});
    // Checked by hand so that a failure is only logged. The text has to be searched as well,
    // because an authentication error can come as the body of a request that otherwise succeeded.
    if (request.failed() || request.answer.contains(u"Authentication error"_s)) {
        qCWarning(lcRequest).noquote()
            << "getcustomerfixsaleman failed:" << request.errorText << request.answer;
        return QString();
    }
    return request.answer.trimmed();
}

// An empty answer counts as not changed, even when the request itself went through.
bool SaleDSMgr::UpdateSaleRecChangePwdHttp(const QString& username, const QString& Pwd) {
    MessageDlgs::instance().ShowLoadingText();
    const FinishedRequest request = RequestFrame::Get().postBlocking(
        u"setpassword"_s, {{u"number"_s, username.toUpper()},
                           {u"pwd"_s, Pwd},
                           {u"vendor"_s, Consts::CurrentVendor},
                           {u"custid"_s, Consts::CurrentCustomerid},
                           {u"api_token"_s, Consts::user_token}});
    return MessageDlgs::NoAnyError(request) && !request.answer.trimmed().isEmpty();
}

// True only if the answer is exactly "1" apart from surrounding blanks. A failed request therefore
// reads the same as "not signed in".
bool SaleDSMgr::HttpGetSalemanLoginState(const QString& saletext) {
    const FinishedRequest request = GetRequest(
        u"getsaleloginstate"_s, {{u"number"_s, saletext}, {u"api_token"_s, Consts::user_token}});
    return MessageDlgs::NoAnyError(request) && request.answer.trimmed() == u"1"_s;
}

// Registration and password recovery.

namespace {
// A vendor number as the server writes it: decimal digits only, short enough to count up.
bool isVendorNumber(const QString& text) {
    // Eighteen digits at most: even 999999999999999999 plus one still fits a signed 64-bit number,
    // which ends near 9.2 * 10^18.
    if (text.isEmpty() || text.size() > 18)
        return false;
    // Compares with '0' to '9' directly, since QChar::isDigit would also accept digits of other
    // scripts.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

// Gives the server's error word when it answered with status "0", and an empty text for anything
// else. It doesn't look at other HTTP failures, so a refusal sent with an error status is still
// recognised. Callers must ask this before accountRequestPasses, which would treat such an answer
// as a general error.
QString SaleDSMgr::accountRefusal(const FinishedRequest& request) {
    if (request.result == FinishedRequest::Result::ConnectionError || request.status == 429)
        return {};
    const QJsonObject answer = Answer::object(request.answer);
    if (Answer::text(answer.value(u"status"_s)) != u"0"_s)
        return {};
    return Answer::text(answer.value(u"error"_s));
}

bool SaleDSMgr::accountRequestPasses(const FinishedRequest& request) {
    // The server holds back mails and checks asked for too often.
    if (request.status == 429) {
        MessageDlgs::instance().showMessageDlg(LanguageTexts::byId("00908"), 3);
        qCWarning(lcRequest).noquote() << "account request held back:" << request.errorText;
        return false;
    }
    return MessageDlgs::NoAnyError(request);
}

// Keeps two cases apart: no value means the number couldn't be found out, while an empty answer
// means there is no vendor yet and counts from "000000". Text that isn't a plain number, such as
// an error page, is logged and treated as a failure.
std::optional<QString> SaleDSMgr::getMaxVendor() {
    const FinishedRequest request =
        RequestFrame::Get().request(Routine::SaleDSMgrCallRequestMain, u"getmaxvendor"_s, {});
    if (request.failed()) {
        qCWarning(lcRequest).noquote() << "getmaxvendor failed:" << request.errorText;
        return std::nullopt;
    }
    const QString number = request.answer.trimmed();
    if (number.isEmpty())
        return u"000000"_s;
    if (!isVendorNumber(number)) {
        qCWarning(lcRequest).noquote() << "getmaxvendor answered no number:" << number.left(80);
        return std::nullopt;
    }
    return number;
}

// Registers a vendor in two requests, the highest number first and then the registration. For
// Failed and Taken the user is informed on the way; CodeRefused comes back without a message, so
// the caller has to deal with it.
SaleDSMgr::AccountAnswer SaleDSMgr::HttpCallRegister(const QString& username, const QString& pwd,
                                                     const QString& email,
                                                     const QString& verificode) {
    const std::optional<QString> highest = getMaxVendor();
    if (!highest) {
        MessageDlgs::instance().showMessageDlg(LanguageTexts::byId("00905"), 3);
        return AccountAnswer::Failed;
    }
    // The server gives the number itself; this one only says which number the client expects.
    const QString expected = Common::IncStrbyone(*highest, 20, true);
    const FinishedRequest request =
        RequestFrame::Get().request(Routine::SaleDSMgrCallRequestMain, u"register"_s,
                                    {{u"number"_s, expected},
                                     {u"name"_s, username},
                                     {u"email"_s, email},
                                     {u"password"_s, pwd},
                                     {u"verificode"_s, verificode}});
    const QString refused = accountRefusal(request);
    if (refused == u"verificode"_s)
        return AccountAnswer::CodeRefused;
    if (refused == u"taken"_s) {
        MessageDlgs::instance().showMessageDlg(LanguageTexts::byId("00906"), 3);
        return AccountAnswer::Taken;
    }
    if (!accountRequestPasses(request))
        return AccountAnswer::Failed;
    const QJsonObject answer = Answer::object(request.answer);
    const QString number = Answer::text(answer.value(u"number"_s));
    const QString token = Answer::text(answer.value(u"regtoken"_s));
    // All three parts are needed: the number and the token are used by the steps that follow, so a
    // success without either is reported as a failure and nothing is stored.
    if (Answer::text(answer.value(u"status"_s)) != u"1"_s || !isVendorNumber(number) ||
        token.isEmpty()) {
        qCWarning(lcRequest).noquote() << "register answered:" << request.answer.left(200);
        MessageDlgs::instance().showMessageDlg(LanguageTexts::byId("00907"), 3);
        return AccountAnswer::Failed;
    }
    Consts::CurrentVendor = number;
    // For now this holds the registration token, which HttpAddSalemanAdmin sends as "regtoken".
    // The next successful sign-in replaces it with the API token.
    Consts::user_token = token;
    // The seed pictures go to the new vendor's own folder.
    takeCompanyPath(answer, u"register"_s);
    return AccountAnswer::Done;
}

// Must follow a HttpCallRegister that returned Done, because it takes the new vendor's number and
// registration token from Consts.
bool SaleDSMgr::HttpAddSalemanAdmin(const QString& pwd) {
    const FinishedRequest request =
        RequestFrame::Get().request(Routine::SaleDSMgrCallRequestMain, u"addcustsalemanadmin"_s,
                                    {{u"vendor"_s, Consts::CurrentVendor},
                                     {u"custid"_s, Consts::CurrentCustomerid},
                                     {u"password"_s, pwd},
                                     {u"regtoken"_s, Consts::user_token}});
    return accountRequestPasses(request);
}

SaleDSMgr::AccountAnswer SaleDSMgr::ResetPwdHttp(const QString& username, const QString& Pwd,
                                                 const QString& email, const QString& verificode) {
    const FinishedRequest request =
        RequestFrame::Get().request(Routine::SaleDSMgrCallRequestMain, u"resetpwd"_s,
                                    {{u"name"_s, username},
                                     {u"pwd"_s, Pwd},
                                     {u"verificode"_s, verificode},
                                     {u"email"_s, email}});
    // As in registration, a refused code is picked out first and returned without a message; the
    // general check below would otherwise turn it into a plain failure.
    if (accountRefusal(request) == u"verificode"_s)
        return AccountAnswer::CodeRefused;
    if (!accountRequestPasses(request))
        return AccountAnswer::Failed;
    const QString answer = request.answer.trimmed();
    if (answer.isEmpty())
        return AccountAnswer::Failed;
    // Only "1" says the password was changed; any other answer is a refusal.
    const bool changed =
        answer == u"1"_s || Answer::text(Answer::object(answer).value(u"status"_s)) == u"1"_s;
    if (!changed) {
        qCWarning(lcRequest).noquote() << "resetpwd answered:" << answer.left(200);
        MessageDlgs::instance().showMessageDlg(LanguageTexts::byId("00909"), 3);
        return AccountAnswer::Failed;
    }
    MessageDlgs::instance().showMessageDlgOK(LanguageTexts::byId("00147"), Qt::AlignCenter);
    return AccountAnswer::Done;
}
