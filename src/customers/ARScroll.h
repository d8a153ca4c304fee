#pragma once

#include "core/Records.h"
#include "core/Registry.h"
#include "ui/Controls.h"
#include "ui/ScrollList.h"

#include <QHash>
#include <QObject>

// One row of the customer list ("ARScrollCol").
class ARScrollListItem : public QObject {
    Q_OBJECT
    SOLK_CONTROL(Label, mTxtNo)
    SOLK_CONTROL(Label, mTxtAttn)
    SOLK_CONTROL(Label, mTxtName)
    SOLK_CONTROL(Label, mTxtTel)
    SOLK_CONTROL(Label, mCredit)
    SOLK_CONTROL(Label, mTxCurrency)
    SOLK_CONTROL(Label, mFirstChar)
    SOLK_CONTROL(Picture, CurryImg)
    SOLK_CONTROL(Button, mBtnSelect)
    SOLK_CONTROL(Toggle, m_ToggleBtn)

public:
    ARScrollListItem(ToggleGroup* group, QObject* parent);

    // The customer shown, from 0; -1 when the row shows nothing.
    int mItemDataIndex = -1;
    QString mAddress;
    QString mStreet;
    QString mPCode;
    QString mFax;
    QString mArea;
    QString mCurrency;
    double mCreditLtd = 0;
    double mBalance = 0;

    void SetItemData(const MemberInfo& customer, int index);
    // Picks the row's customer for the cart, or opens its detail.
    void onbtnSelectClick();
    void onToggleSelect(bool on);

    // "HK$" and the amount grouped, with two decimals, in the device's number format.
    static QString creditText(double amount);
    // The badge: the name's first character, nothing for an empty name.
    static QString firstCharOf(const QString& name);
};

// The customer list's view: a recycled list of ARScrollListItem rows.
class ARScroll : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(ARScroll)
    SOLK_CONTROL(ScrollList, mLoopListView)

public:
    ARScroll();
    static ARScroll& instance() { return Get(); }

    bool isListViewInited = false;

    void ShowData();
    void clearView();
    // The row object for a customer index, made on first use; nothing outside the list.
    ARScrollListItem* itemAt(int index);

private:
    QVariantMap rowAt(int index);
    ToggleGroup* m_group;
    QHash<int, ARScrollListItem*> m_items;
};
