#pragma once

#include "Records.h"
#include "RequestFrame.h"
#include "Scheduler.h"
#include "ui/Controls.h"

#include <QJsonObject>
#include <functional>

#include <optional>

// The server side of the sign-in, the salesman's permissions and the notice poll.
class SaleDSMgr : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(SaleDSMgr)
public:
    SaleDSMgr();

    SaleInfo SaleRec;
    double startTime = 0;
    double minutes = 0;
    bool ShowNotice = false;

    void Init();
    bool DoRefreshVendorData(const QString& text);
    bool DoRefreshDataSource(const QString& text);
    // Takes the answer's "copath" as the company path when it is a safe folder name; an absent
    // key leaves the company path as it is, an unsafe one is logged and ignored.
    static void takeCompanyPath(const QJsonObject& answer, const QString& command);
    void SetAdminFunction(bool isallow);

    void HttpGetNotices();
    void HttpDeleteNotices();
    void DoRefreshNotices(const QString& text);
    // The settings key under which a reload notice is marked done for a salesman.
    static QString noticeDoneKey(const QString& msg, const QString& salesman, const QString& kind,
                                 qint64 id);

    FinishedRequest GetRequest(const QString& command, const Form& form);
    QString CallRequestMain(const QString& command, const Form& form);

    // Reads a permission answer into `func`; false when it holds no record.
    static bool readPermissions(const QString& answer, AllowFuncInfo& func);

    // Setup pages: the salesmen, the customer accounts, their fixed salesman, passwords,
    // permissions and sign-in state.
    QList<SaleInfo> SaleArray;
    QList<UserInfo> UserArray;
    // The `customerid` of each option of the customer account drop-down, in the same order.
    QStringList CustidItems;
    // Options of a drop-down and the one to select (-1 for none).
    struct Choice {
        QList<Dropdown::Option> options;
        int index = -1;
    };
    // The salesmen's numbers, `Man` selected.
    Choice SetupSaleman(const QString& Man);
    // The customer accounts' names, but the signed-in scope's own; none selected.
    Choice SetupUser();
    void SaveAllowFunction(const AllowFuncInfo& Func);
    // Reads a salesman's permissions as a task; `done` gets whether the answer may be read.
    void LoadAllowFunction(const QString& salesman, QObject* context,
                           std::function<void(bool readable, const QString& answer)> done);
    void UpdateFixSalemanHttp(const QString& User, const QString& Saleman);
    // The salesman the account at `Useridx` of `CustidItems` is fixed to; empty for none and
    // when the request fails (which is only logged).
    QString GetCustomerFixSalemanHttp(int Useridx);
    // True when the server took the new (scrambled) password.
    bool UpdateSaleRecChangePwdHttp(const QString& username, const QString& Pwd);
    bool HttpGetSalemanLoginState(const QString& saletext);
    // The readers of the two lists; rows without a number are left out.
    static QList<SaleInfo> readSalesmen(const QString& answer);
    static QList<UserInfo> readUsers(const QString& answer);
    // Registration and password recovery: nobody is signed in, so no common fields are sent.
    enum class AccountAnswer { Done, CodeRefused, Taken, Failed };
    // The result check of these commands: a request held back for being asked too often says so.
    static bool accountRequestPasses(const FinishedRequest& request);
    // The reason of an account command that answered {"status":"0","error":...}; empty else.
    static QString accountRefusal(const FinishedRequest& request);
    // The highest vendor number in use ("000000" when there is none); nothing, and only a log
    // line, when the request fails or the answer is not a number.
    std::optional<QString> getMaxVendor();
    // Creates the account with the typed code. Done leaves the number answered in
    // Consts.CurrentVendor and the registration token in Consts.user_token; every other outcome
    // but CodeRefused has been reported.
    AccountAnswer HttpCallRegister(const QString& username, const QString& pwd,
                                   const QString& email, const QString& verificode);
    // The new account's ADMIN salesman; false when the request failed.
    bool HttpAddSalemanAdmin(const QString& pwd);
    // Sets the account's new password with the typed code; Done has been reported.
    AccountAnswer ResetPwdHttp(const QString& username, const QString& Pwd, const QString& email,
                               const QString& verificode);

signals:
    // Sign-in has reached the point where the advertisements are loaded.
    void advertisementsRequested();

private:
    void loadPermissions();
    void pollNoticesWhenDue();
    // Counts sign-ins, so that a late answer for an earlier one is dropped.
    int m_signIn = 0;
    Scheduler::Handle m_noticeTimer;
};
