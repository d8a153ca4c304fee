#pragma once

#include "core/Records.h"
#include "core/Registry.h"
#include "ui/Controls.h"
#include "ui/ScrollList.h"

#include <QHash>
#include <QObject>

// One row of the type list: the type's name and its toggle.
class INProductTypeItem : public QObject {
    Q_OBJECT
    SOLK_CONTROL(Toggle, mToggle)
    SOLK_CONTROL(Label, mTxtName)
public:
    explicit INProductTypeItem(ToggleGroup* group, QObject* parent = nullptr);

    // The type shown by this row, from 0.
    int mIndex = -1;
    void SetItemData(const ProductTypeInfo& type, int index);

private:
    void onToggleChanged();
};

// The type filter's panel: the product types, one toggle each, with OK and exit.
class INProductType : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(INProductType)
    SOLK_CONTROL(ScrollList, list)
    SOLK_CONTROL(Label, m_TxtTitle)
    SOLK_CONTROL(Button, m_BtnOK)
    SOLK_CONTROL(Button, m_BtnExit)
public:
    INProductType();

    // The header's type button, whose caption names the chosen type.
    Button* mBtnTypeSearch;

    void ShowData();
    // The next salesman starts without the last one's type and its sub-type tabs.
    void resetSalesmanState();
    void OnOKBtnClicked();
    void OnExitBtnClicked();
    // The row object of a type, made on first use; nothing outside the type list.
    INProductTypeItem* itemAt(int index);

private:
    QVariantMap rowAt(int index);
    ToggleGroup* m_group;
    QHash<int, INProductTypeItem*> m_items;
    bool m_listStarted = false;
};
