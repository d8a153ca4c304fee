#pragma once

#include "Records.h"
#include "RequestFrame.h"
#include "Scheduler.h"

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
