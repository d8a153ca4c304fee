#pragma once

#include "Records.h"
#include "RequestFrame.h"
#include "Scheduler.h"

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
