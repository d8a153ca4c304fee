/*
 * Edits the type groups kept on the server: groups are chosen, added and deleted, and so are the
 * types of the current one. Answers are parsed into TGroupRec and TTypeRec, cut to mTotalDataCount
 * rows for mItemDataList and mItemTypeDataList, and shown from there by two ContentScrollMain
 * adapters. CurrentGroupID says which group is chosen and m_typesOf whose types are shown or
 * loading; when the two differ, the types are fetched. After a successful change the list is
 * loaded again instead of being patched locally. Init starts it all by loading the groups.
 */
#include "SetTypeGroupDSMgr.h"

#include "ContentScrollMain.h"
#include "catalogue/SelectTypeDSMgr.h"
#include "core/Answer.h"
#include "core/Consts.h"
#include "core/Log.h"
#include "core/MainProgram.h"
#include "core/MessageDlgs.h"
#include "core/RequestFrame.h"
#include "core/SolkMain.h"
#include "i18n/TextImporter.h"
#include "i18n/showlang.h"

using namespace Qt::Literals::StringLiterals;

// The groups, one to a line.
class TGroupScrollMain : public ContentScrollMain {
public:
    explicit TGroupScrollMain(SetTypeGroupDSMgr* data)
        : ContentScrollMain(
              data, 1, [data] { return data->TotalItemCount(); },
              [data](int index, QVariantMap& cell) {
                  const ProductTypeInfo* row = data->GetItemDataByIndex(index);
                  if (!row)
                      return false;
                  cell.insert(u"TypeItemName"_s, row->typeName);
                  cell.insert(u"typeno"_s, row->typeno);
                  // The mark is worked out when the cell is filled, so a change of CurrentGroupID
                  // needs a refresh of the list to move it.
                  cell.insert(u"current"_s, row->typeno == data->CurrentGroupID);
                  return true;
              },
              [data](int index) { data->selectGroup(index); }) {}
};

// The types of the current group, one to a line.
class TGroupTypeScrollMain : public ContentScrollMain {
public:
    explicit TGroupTypeScrollMain(SetTypeGroupDSMgr* data)
        : ContentScrollMain(
              data, 1, [data] { return data->TotalTypeItemCount(); },
              [data](int index, QVariantMap& cell) {
                  const ProductTypeInfo* row = data->GetTypeItemDataByIndex(index);
                  if (!row)
                      return false;
                  cell.insert(u"TypeItemName"_s, row->typeName);
                  return true;
              },
              [data](int index) {
                  const ProductTypeInfo* row = data->GetTypeItemDataByIndex(index);
                  // A tap counts only while click_check is OneClick, and ClickReset below uses it
                  // up: further taps do nothing until other code sets OneClick again.
                  if (!row || Consts::click_check != MouseClickCheck::OneClick)
                      return;
                  Consts::ResultTypeStr = row->typeName;
                  data->TxType->setText(row->typeName);
                  Consts::click_check = MouseClickCheck::ClickReset;
              }) {}
};

SetTypeGroupDSMgr::SetTypeGroupDSMgr()
    : m_groups(new TGroupScrollMain(this)), m_types(new TGroupTypeScrollMain(this)) {
    m_groups->list->setObjectName(u"groups"_s);
    m_types->list->setObjectName(u"types"_s);
    auto& labels = changetext::Get();
    labels.registerLabel(m_TxtTitle, u"00323"_s);
    labels.registerLabel(m_TxtGroupName, u"00840"_s);
    labels.registerLabel(m_TxtTypeName, u"00841"_s);
    labels.registerLabel(m_TxtGroups, u"00842"_s);
    labels.registerLabel(m_TxtTypes, u"00843"_s);
    labels.registerButton(BtnAddGroup, u"00844"_s);
    labels.registerButton(BtnDeleteGroup, u"00845"_s);
    labels.registerButton(BtnAddType, u"00846"_s);
    labels.registerButton(BtnDeleteType, u"00847"_s);
    labels.registerButton(BtnSearchType, u"00848"_s);
    labels.registerButton(BtnCancel, u"00402"_s);
    BtnAddGroup->addAction([this] { onbtnAddGroupClick(); });
    BtnDeleteGroup->addAction([this] { onbtnDeleteGroupClick(); });
    BtnAddType->addAction([this] { onbtnAddTypeClick(); });
    BtnDeleteType->addAction([this] { onbtnDeleteTypeClick(); });
    BtnSearchType->addAction([this] { onbtnSearchTypeClick(); });
    BtnCancel->addAction([this] { onbtnCancelClick(); });
    // A new group name, typed or from a tapped row, shows that group's types.
    connect(TxGroup, &InputField::textChanged, this, &SetTypeGroupDSMgr::onTxTypeChange);
}

ScrollList* SetTypeGroupDSMgr::groups() const {
    return m_groups->list;
}

ScrollList* SetTypeGroupDSMgr::types() const {
    return m_types->list;
}

// GroupID may come as a number or as text, 12 or "12"; one that can't be read becomes 0. An answer
// without the "stock" array gives an empty list, which loadGroups takes as no groups left.
QList<ProductTypeInfo> SetTypeGroupDSMgr::readGroups(const QString& answer) {
    QList<ProductTypeInfo> groups;
    for (const QJsonValue& row : Answer::array(answer, "stock")) {
        const QJsonObject object = row.toObject();
        const QString name = Answer::text(object.value(u"GroupName"_s));
        groups.append(
            {static_cast<int>(Answer::number(object.value(u"GroupID"_s))), name, name, false});
    }
    return groups;
}

// Fills in only the name: the rows get no number from the answer, so a type is identified by its
// text when it is deleted.
QList<ProductTypeInfo> SetTypeGroupDSMgr::readTypes(const QString& answer) {
    QList<ProductTypeInfo> types;
    for (const QJsonValue& row : Answer::array(answer, "stock")) {
        ProductTypeInfo type;
        type.typeName = Answer::text(row.toObject().value(u"type"_s));
        types.append(type);
    }
    return types;
}

// Null outside 0 to size - 1. The pointer leads into mItemDataList and goes stale once that list
// is replaced or cleared, so it is for immediate use.
const ProductTypeInfo* SetTypeGroupDSMgr::GetItemDataByIndex(int index) const {
    if (index < 0 || index >= mItemDataList.size())
        return nullptr;
    return &mItemDataList[index];
}

const ProductTypeInfo* SetTypeGroupDSMgr::GetTypeItemDataByIndex(int index) const {
    if (index < 0 || index >= mItemTypeDataList.size())
        return nullptr;
    return &mItemTypeDataList[index];
}

void SetTypeGroupDSMgr::post(const QString& command, const Form& form,
                             std::function<void(const FinishedRequest&)> done) {
    RequestFrame::Get().postThen(
        command, RequestFrame::withCommon(form, {CommonField::Vendor, CommonField::ApiToken}), this,
        std::move(done));
}

// The groups are loaded first; the current group is then the first one, whose types follow.
void SetTypeGroupDSMgr::Init() {
    Consts::wkProductType = ProductTypeCheck::StockGroup;
    // Forgets whose types were loaded, so that they are asked for again even when the first group
    // is the one last shown.
    m_typesOf = 0;
    loadGroups();
}

// Only the answer to the latest list request is taken: an earlier one may miss a change.
void SetTypeGroupDSMgr::loadGroups() {
    // With requests 4 and 5 both out, the answer to 4 finds m_groupLoad at 5 and is dropped before
    // NoAnyError sees it, so its errors are ignored too.
    const int load = ++m_groupLoad;
    post(u"getallgroup"_s, {}, [this, load](const FinishedRequest& request) {
        if (load != m_groupLoad || !MessageDlgs::NoAnyError(request))
            return;
        QList<ProductTypeInfo> groups = readGroups(request.answer);
        if (groups.isEmpty()) {
            // No group is left to add types to.
            onClearData();
            CurrentGroupID = 0;
            m_typesOf = 0;
            onClearTypeData();
            return;
        }
        TGroupRec = std::move(groups);
        // The ID goes first: setText can fire textChanged, and onTxTypeChange then has to see the
        // new group.
        CurrentGroupID = TGroupRec.first().typeno;
        TxGroup->setText(TGroupRec.first().typeName);
        if (MainProgram::Get().checkInternet())
            OnShowGroupData();
        // Covers the case where the text did not change and no signal came. If the signal did
        // start a load, m_typesOf already equals CurrentGroupID and nothing is sent twice.
        onTxTypeChange();
    });
}

void SetTypeGroupDSMgr::loadTypes() {
    if (CurrentGroupID <= 0)
        return;
    const int load = ++m_typeLoad;
    // Set before the answer arrives, so that text changes in the meantime don't request the same
    // group's types again.
    m_typesOf = CurrentGroupID;
    post(u"getalltypeingroup"_s, {{u"groupid"_s, QString::number(CurrentGroupID)}},
         [this, load](const FinishedRequest& request) {
             if (load != m_typeLoad)
                 return;
             if (!MessageDlgs::NoAnyError(request)) {
                 // The list kept is not the current group's: the next change asks again.
                 m_typesOf = 0;
                 return;
             }
             QList<ProductTypeInfo> types = readTypes(request.answer);
             if (types.isEmpty()) {
                 // m_typesOf stays set: an empty group counts as loaded and isn't asked for at
                 // each text change.
                 onClearTypeData();
                 return;
             }
             TTypeRec = std::move(types);
             if (MainProgram::Get().checkInternet())
                 OnShowTypeData();
         });
}

// Compares IDs, not names. Typing in TxGroup leaves CurrentGroupID alone, so it sends nothing
// while the current group's types are shown or loading; after a failed load m_typesOf is 0 and the
// next edit tries again.
void SetTypeGroupDSMgr::onTxTypeChange() {
    if (CurrentGroupID != m_typesOf)
        loadTypes();
}

void SetTypeGroupDSMgr::selectGroup(int index) {
    const ProductTypeInfo* row = GetItemDataByIndex(index);
    if (!row)
        return;
    CurrentGroupID = row->typeno;
    // With CurrentGroupID already changed, the signal from here loads the types; the call at the
    // end does it when the text was the same and no signal came.
    TxGroup->setText(row->typeName);
    m_groups->list->refresh();
    onTxTypeChange();
}

void SetTypeGroupDSMgr::OnShowGroupData() {
    // At most 500 rows by default: of 620 groups the first 500 are listed, while TGroupRec keeps
    // them all. A shorter list is taken whole.
    mItemDataList = TGroupRec.mid(0, mTotalDataCount);
    m_groups->ShowData();
}

void SetTypeGroupDSMgr::OnShowTypeData() {
    mItemTypeDataList = TTypeRec.mid(0, mTotalDataCount);
    m_types->ShowData();
}

void SetTypeGroupDSMgr::onClearData() {
    mItemDataList.clear();
    m_groups->clearView();
}

void SetTypeGroupDSMgr::onClearTypeData() {
    mItemTypeDataList.clear();
    m_types->clearView();
}

namespace {

void askFilled() {
    MessageDlgs::instance().showMessageDlgOK(TextImporter::GetLangTextbyId(u"00098"_s));
}

} // namespace

void SetTypeGroupDSMgr::onbtnAddGroupClick() {
    if (TxGroup->text().isEmpty()) {
        askFilled();
        return;
    }
    post(u"addgroup"_s, {{u"groupname"_s, TxGroup->text()}},
         [this](const FinishedRequest& request) {
             // On success the whole list is read again, which makes the first group current, not
             // necessarily the new one.
             if (MessageDlgs::NoAnyError(request))
                 loadGroups();
         });
}

void SetTypeGroupDSMgr::onbtnAddTypeClick() {
    if (TxGroup->text().isEmpty() || TxType->text().isEmpty()) {
        askFilled();
        return;
    }
    post(u"addtypeingroup"_s,
         {{u"groupid"_s, QString::number(CurrentGroupID)}, {u"type"_s, TxType->text()}},
         [this](const FinishedRequest& request) {
             // Calls loadTypes directly: onTxTypeChange would see an unchanged group and skip the
             // reload.
             if (MessageDlgs::NoAnyError(request))
                 loadTypes();
         });
}

void SetTypeGroupDSMgr::onbtnDeleteGroupClick() {
    MessageDlgs::instance().showMessageDlgYesNo(
        TxGroup->text() + u"\r\n"_s + TextImporter::GetLangTextbyId(u"00063"_s),
        [this] { toYesDeleteGroupFunction(); }, [this] { toNoFunction(); });
}

void SetTypeGroupDSMgr::toYesDeleteGroupFunction() {
    post(u"deletegroup"_s, {{u"groupid"_s, QString::number(CurrentGroupID)}},
         [this](const FinishedRequest& request) {
             if (!MessageDlgs::NoAnyError(request))
                 return;
             loadGroups();
             qCInfo(lcRequest).noquote() << "deletegroup:" << request.answer;
         });
}

void SetTypeGroupDSMgr::onbtnDeleteTypeClick() {
    MessageDlgs::instance().showMessageDlgYesNo(
        TxType->text() + u"\r\n"_s + TextImporter::GetLangTextbyId(u"00063"_s),
        [this] { toYesDeleteTypeFunction(); }, [this] { toNoFunction(); });
}

// Only the type is sent: a type is in one group.
void SetTypeGroupDSMgr::toYesDeleteTypeFunction() {
    post(u"deletetypeingroup"_s, {{u"type"_s, TxType->text()}},
         [this](const FinishedRequest& request) {
             if (!MessageDlgs::NoAnyError(request))
                 return;
             loadTypes();
             qCInfo(lcRequest).noquote() << "deletetypeingroup:" << request.answer;
         });
}

void SetTypeGroupDSMgr::onbtnSearchTypeClick() {
    // Set before the picker opens: onsaveSelectType looks at it to decide which field gets the
    // chosen text.
    Consts::CurrentSelectType = u"type"_s;
    SolkMain::Get().PanelSelectType->show();
    SelectTypeDSMgr::Get().GetTypeClick(u"type"_s);
}

// Copies the picked text from ResultTypeStr into the field named by CurrentSelectType; with
// another value both fields stay as they are.
void SetTypeGroupDSMgr::onsaveSelectType() {
    if (Consts::CurrentSelectType == u"type"_s)
        TxType->setText(Consts::ResultTypeStr);
    else if (Consts::CurrentSelectType == u"group"_s)
        TxGroup->setText(Consts::ResultTypeStr);
}

void SetTypeGroupDSMgr::onbtnCancelClick() {
    // Drops a type tapped here, which the row handler also put into ResultTypeStr, so that it
    // isn't left behind as a result.
    Consts::ResultTypeStr.clear();
    SolkMain::Get().onbtnTypeGroupQuitClick();
}
