/*
 * Shows the product types as a list in which a row's toggle marks its type, and turns the marked
 * type into sub-type tabs. The selection lives in INDSMgr's ProductTypeRec, not in the rows: a
 * toggle change writes isSelected there, and OK reads it back, loads the sub-types and hands them
 * to SetupPageControl. Row objects are made once per index and reused, and INDSMgr must hold the
 * types before ShowData is called.
 */
#include "INProductType.h"

#include "INDSMgr.h"
#include "SetupPageControl.h"
#include "core/MessageDlgs.h"
#include "core/SolkMain.h"
#include "i18n/TextImporter.h"
#include "i18n/showlang.h"

#include <QQmlEngine>

using namespace Qt::Literals::StringLiterals;

INProductTypeItem::INProductTypeItem(ToggleGroup* group, QObject* parent) : QObject(parent) {
    group->add(mToggle);
    connect(mToggle, &Toggle::onChanged, this, &INProductTypeItem::onToggleChanged);
}

void INProductTypeItem::SetItemData(const ProductTypeInfo& type, int index) {
    // The index goes in first, because a change the toggle reports is written to the type at
    // mIndex.
    mIndex = index;
    mTxtName->setText(type.typeName);
    mToggle->setOn(false);
}

void INProductTypeItem::onToggleChanged() {
    if (ProductTypeInfo* type = INDSMgr::Get().GetProductTypeByIndex(mIndex))
        type->isSelected = mToggle->isOn();
}

INProductType::INProductType()
    : mBtnTypeSearch(SolkMain::Get().btnTypeSearch), m_group(new ToggleGroup(this)) {
    list->setRowProvider([this](int index) { return rowAt(index); });
    m_BtnOK->addAction([this] { OnOKBtnClicked(); });
    m_BtnExit->addAction([this] { OnExitBtnClicked(); });
    auto& labels = changetext::Get();
    labels.registerLabel(m_TxtTitle, u"00400"_s);
    labels.registerButton(m_BtnOK, u"00401"_s);
    labels.registerButton(m_BtnExit, u"00402"_s);
}

void INProductType::resetSalesmanState() {
    // ShowData takes its count from INDSMgr, so the list becomes empty only if the types were
    // cleared there before.
    ShowData();
    SetupPageControl& bar = SetupPageControl::Get();
    bar.ProductSubTypeRec.clear();
    bar.StartupType(0);
}

INProductTypeItem* INProductType::itemAt(int index) {
    if (index < 0 || index >= INDSMgr::Get().TotalTypeCount())
        return nullptr;
    INProductTypeItem*& item = m_items[index];
    if (!item) {
        item = new INProductTypeItem(m_group, this);
        // The panel keeps this row in m_items and deletes it as its parent, so the QML engine must
        // not collect it.
        QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    }
    return item;
}

// Asked by the list each time a row comes into view: the row starts with its toggle off.
QVariantMap INProductType::rowAt(int index) {
    const ProductTypeInfo* type = INDSMgr::Get().GetProductTypeByIndex(index);
    INProductTypeItem* item = itemAt(index);
    if (!type || !item)
        return {};
    item->SetItemData(*type, index);
    return {{u"item"_s, QVariant::fromValue<QObject*>(item)}, {u"name"_s, type->typeName}};
}

void INProductType::ShowData() {
    // A new type list starts with nothing chosen.
    for (INProductTypeItem* item : std::as_const(m_items))
        item->mToggle->setOn(false);
    const int count = INDSMgr::Get().TotalTypeCount();
    if (!m_listStarted) {
        m_listStarted = true;
        list->reset(count);
        return;
    }
    list->setCount(count);
    list->refresh();
}

void INProductType::OnExitBtnClicked() {
    SolkMain::Get().onTypeSearchBackClick();
}

void INProductType::OnOKBtnClicked() {
    INDSMgr& catalogue = INDSMgr::Get();
    SolkMain& main = SolkMain::Get();
    OnExitBtnClicked();
    const ProductTypeInfo* selected = catalogue.GetProductInfobySelectedRec();
    if (!selected) {
        catalogue.onClearData();
        return;
    }
    // Copied because the pointer leads into ProductTypeRec, which a new type list would replace
    // while this type is still needed for the tabs and the caption.
    const ProductTypeInfo type = *selected;
    const auto subTypes = catalogue.SubTypeArray(type.typeno);
    if (!subTypes)
        return; // reported by the request check; the catalogue keeps what it shows
    // The first tab's load replaces the catalogue once its stock is in.
    SetupPageControl& bar = SetupPageControl::Get();
    bar.ProductSubTypeRec = *subTypes;
    bar.StartupType(type.typeno);
    if (!bar.ProductSubTypeRec.isEmpty()) {
        mBtnTypeSearch->setCaption(type.typeName);
        return;
    }
    // The group has no sub-types, so there is no tab to load stock: the full catalogue is loaded
    // again in its place.
    MessageDlgs::instance().showMessageDlg(TextImporter::GetLangTextbyId(u"00070"_s), 2);
    main.m_PageControlPnl->hide();
    catalogue.onClearData();
    catalogue.Init();
}
