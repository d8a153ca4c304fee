#pragma once

#include "core/Records.h"
#include "core/Registry.h"
#include "core/RequestFrame.h"
#include "ui/Controls.h"
#include "ui/ScrollList.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QStringList>

// The customer list: the salesman's customers as loaded or found, the customer commands and the
// list panel's buttons.
class ARDSMgr : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(ARDSMgr)
    SOLK_CONTROL(Panel, ScrollView)
    SOLK_CONTROL(Label, TxtLoading)
    SOLK_CONTROL(Label, m_TxtTitle)
    SOLK_CONTROL(Button, btnSearch)
    SOLK_CONTROL(Button, btnAdd)
    SOLK_CONTROL(Button, btnEdit)
    SOLK_CONTROL(Button, btnSelect)
    SOLK_CONTROL(Button, btnDelete)
    SOLK_CONTROL(Button, btnShowAll)
    SOLK_CONTROL(Button, btnExit)
    // Captions of the rows.
    SOLK_CONTROL(Label, m_LaCredit)
    SOLK_CONTROL(Label, m_LaSelect)
    SOLK_CONTROL(Label, m_LaChoose)
    Q_PROPERTY(ScrollList* list READ list CONSTANT)

public:
    ARDSMgr();

    // In answer order; mId is the position in this list.
    QList<MemberInfo> ArRec;
    // The last search command sent.
    QString wwwgettextstr;

    // Loads all of the salesman's customers.
    void Init();
    // Finds customers by one field; SearchType is one of searchTypes(). An empty text sends
    // nothing.
    void onbtnSearchClick(const QString& SearchNo, const QString& SearchType);
    // Loads Consts::CurrentMember and shows it in the editor or the detail panel, whichever is
    // open; false when the request failed.
    bool ongetoneCustomer();

    const MemberInfo* GetItemDataByIndex(int index) const;
    const MemberInfo* GetMemberInfobySelectedRec() const;
    void SetSelectedItemDataById(int id);
    int TotalItemCount() const { return static_cast<int>(ArRec.size()); }
    // Empties the list view; the loaded customers stay.
    void onClearData();

    void onSearchClick();
    void onAddClick();
    void onEditClick();
    void onSelectClick();
    void onDeleteClick();
    void onShowAllClick();
    void onExitClick();

    ScrollList* list() const;

    // "number", "name", "tel", "mobile", "area", "attn".
    static const QStringList& searchTypes();
    // Reads a customer answer; elements that are not objects are left out.
    static QList<MemberInfo> readCustomers(const QString& answer);
    static MemberInfo readCustomer(const QJsonObject& object, int position);
    FinishedRequest GetRequest(const QString& command, const Form& form);

private:
    // The selected customer for Edit, Select and Delete; nothing (after saying so) when there is
    // none.
    const MemberInfo* selectedOrSay() const;
    bool readAnswer(const FinishedRequest& request);
    void showList();
    void HttpDeleteCustomer(const QString& number);
};
