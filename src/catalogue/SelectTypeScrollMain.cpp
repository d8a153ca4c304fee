/*
 * Feeds the pick list with rows and turns a single tap on one into the result of the pick. The
 * values stay in SelectTypeDSMgr: the list is given just a row count and asks rowAt for the
 * contents. The result goes into Consts::ResultTypeStr and Consts::ResultTypeno before SolkMain is
 * told, since that call carries no value itself.
 */
#include "SelectTypeScrollMain.h"

#include "SelectTypeDSMgr.h"
#include "core/Consts.h"
#include "core/SolkMain.h"

using namespace Qt::Literals::StringLiterals;

void INSelectTypeItem::onbtnSelectClick() const {
    Consts::ResultTypeStr = value.typeName;
    Consts::ResultTypeno = value.typeno;
    SolkMain::Get().onSelectTypeQuitClick();
}

SelectTypeScrollMain::SelectTypeScrollMain(SelectTypeDSMgr* data)
    : QObject(data), list(new ScrollList(this)), m_data(data) {
    list->setObjectName(u"list"_s);
    list->setRowProvider([this](int row) { return rowAt(row); });
    connect(list, &ScrollList::rowActivated, this, &SelectTypeScrollMain::onRowActivated);
}

void SelectTypeScrollMain::ShowData() {
    list->reset(m_data->TotalItemCount());
}

void SelectTypeScrollMain::Clear() {
    list->reset(0);
}

QVariantMap SelectTypeScrollMain::rowAt(int row) const {
    const ProductTypeInfo* value = m_data->GetItemDataByIndex(row);
    if (!value)
        return {};
    return {{u"name"_s, value->typeName}, {u"typeno"_s, value->typeno}};
}

void SelectTypeScrollMain::onRowActivated(int row, const QString& action) {
    int cell = 0;
    if (!m_taps.singleTap(row, action, &cell))
        return;
    const ProductTypeInfo* value = m_data->GetItemDataByIndex(row);
    if (!value)
        return;
    // The hand-back may open another pick; take a copy first.
    INSelectTypeItem{*value}.onbtnSelectClick();
    // Clears the shared verdict that singleTap reads, now that this tap has been used.
    Consts::click_check = MouseClickCheck::ClickReset;
}
