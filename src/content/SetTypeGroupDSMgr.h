#pragma once

#include "core/FinishedRequest.h"
#include "core/Records.h"
#include "core/Registry.h"
#include "ui/Controls.h"
#include "ui/ScrollList.h"

#include <QList>
#include <QObject>

class TGroupScrollMain;
class TGroupTypeScrollMain;

// The type group editor: the groups, the types of the current group, adding and deleting both.
class SetTypeGroupDSMgr : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(SetTypeGroupDSMgr)
    SOLK_CONTROL(InputField, TxGroup)
    SOLK_CONTROL(InputField, TxType)
    SOLK_CONTROL(Button, BtnAddGroup)
    SOLK_CONTROL(Button, BtnDeleteGroup)
    SOLK_CONTROL(Button, BtnAddType)
    SOLK_CONTROL(Button, BtnDeleteType)
    SOLK_CONTROL(Button, BtnSearchType)
    SOLK_CONTROL(Button, BtnCancel)
    SOLK_CONTROL(Label, m_TxtTitle)
    SOLK_CONTROL(Label, m_TxtGroupName)
    SOLK_CONTROL(Label, m_TxtTypeName)
    SOLK_CONTROL(Label, m_TxtGroups)
    SOLK_CONTROL(Label, m_TxtTypes)
    Q_PROPERTY(ScrollList* groups READ groups CONSTANT)
    Q_PROPERTY(ScrollList* types READ types CONSTANT)
public:
    SetTypeGroupDSMgr();

    QList<ProductTypeInfo> TGroupRec;
    QList<ProductTypeInfo> TTypeRec;
    QList<ProductTypeInfo> mItemDataList;
    QList<ProductTypeInfo> mItemTypeDataList;
    int mTotalDataCount = 500;
    int CurrentGroupID = 0;

    void Init();
    void onbtnAddGroupClick();
    void onbtnAddTypeClick();
    void onbtnDeleteGroupClick();
    void toYesDeleteGroupFunction();
    void onbtnDeleteTypeClick();
    void toYesDeleteTypeFunction();
    void toNoFunction() {}
    void onbtnSearchTypeClick();
    void onsaveSelectType();
    // Loads the types of the current group when they are not the ones shown.
    void onTxTypeChange();
    void onbtnCancelClick();

    void OnShowGroupData();
    void OnShowTypeData();
    void onClearData();
    void onClearTypeData();
    const ProductTypeInfo* GetItemDataByIndex(int index) const;
    const ProductTypeInfo* GetTypeItemDataByIndex(int index) const;
    int TotalItemCount() const { return static_cast<int>(mItemDataList.size()); }
    int TotalTypeItemCount() const { return static_cast<int>(mItemTypeDataList.size()); }
    // A tap on a group row makes that group current.
    void selectGroup(int index);

    ScrollList* groups() const;
    ScrollList* types() const;

    static QList<ProductTypeInfo> readGroups(const QString& answer);
    static QList<ProductTypeInfo> readTypes(const QString& answer);

private:
    void loadGroups();
    void loadTypes();
    void post(const QString& command, const Form& form,
              std::function<void(const FinishedRequest&)> done);

    TGroupScrollMain* m_groups;
    TGroupTypeScrollMain* m_types;
    int m_groupLoad = 0;
    int m_typeLoad = 0;
    // The group whose types the type list shows or is loading; 0 for none.
    int m_typesOf = 0;
};
