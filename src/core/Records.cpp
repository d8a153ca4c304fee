/*
 * Implements the resets and lookups of the records that need more than assigning a fresh object.
 * AllowFuncInfo exposes its flags as a table of names and member pointers, which setAll() walks,
 * and TreeViewItemData guards access to its invoice lines.
 */
#include "Records.h"

#include "Consts.h"

#include <QLocale>

void ProductInfo::clear() {
    // The id and the two list states are carried over, so a row keeps its identity, tick and
    // expansion while its product data is emptied.
    const int id = mId;
    const bool checked = mChecked;
    const bool expanded = mIsExpand;
    *this = ProductInfo();
    mId = id;
    mChecked = checked;
    mIsExpand = expanded;
}

void SaleInfo::Clear() {
    mId = 0;
    number.clear();
    name.clear();
    MTDSale = 0;
    Logined = 0;
}

const QList<AllowFuncInfo::Flag>& AllowFuncInfo::flags() {
    // Built once, on the first call. A new flag needs a row here, or setAll() passes it by.
    static const QList<Flag> all = {
        {"chgpwd", &AllowFuncInfo::chgpwd},
        {"modCust", &AllowFuncInfo::modCust},
        {"delCust", &AllowFuncInfo::delCust},
        {"addCust", &AllowFuncInfo::addCust},
        {"delInv", &AllowFuncInfo::delInv},
        {"seeCost", &AllowFuncInfo::seeCost},
        {"modStock", &AllowFuncInfo::modStock},
        {"addStock", &AllowFuncInfo::addStock},
        {"delStock", &AllowFuncInfo::delStock},
        {"chgLogo", &AllowFuncInfo::chgLogo},
        {"chgAdv", &AllowFuncInfo::chgAdv},
        {"chgBand", &AllowFuncInfo::chgBand},
        {"chgTypeGroup", &AllowFuncInfo::chgTypeGroup},
        {"chgCompInfo", &AllowFuncInfo::chgCompInfo},
        {"chgSysSetting", &AllowFuncInfo::chgSysSetting},
    };
    return all;
}

void AllowFuncInfo::setAll(bool on) {
    for (const auto& flag : flags())
        this->*flag.field = on;
}

void InvHeaderInfo::Clear() {
    mId = 0;
    saleman.clear();
    invno.clear();
    arno.clear();
    arname.clear();
    address.clear();
    remark.clear();
    currency.clear();
    customerid.clear();
    // Written in the default locale's short form, so the same date gives different text under
    // another locale.
    invdate = QLocale().toString(Consts::SystemDate.date(), QLocale::ShortFormat);
    discount = discpct = addcharge = charpct = invamt = 0;
    isCustomer = deleted = settled = 0;
    mChecked = false;
    misExpand = true;
}

InvDetailInfo* TreeViewItemData::GetChild(int index) {
    // With three lines, 0 to 2 are valid, while -1 and 3 give null.
    if (index < 0 || index >= m_lines.size())
        return nullptr;
    return &m_lines[index];
}

void TreeViewItemData::DeleteALLChecked() {
    m_lines.removeIf([](const InvDetailInfo& line) { return line.mChecked; });
}
