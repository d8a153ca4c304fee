/*
 * Shows invoices as a tree of header rows and line rows, and runs the settle, delete, print and
 * edit actions on them. InvDSMgr holds the data; ShowData() rebuilds TreeItemCountMgr from it,
 * which turns a flat row number into a tree and child index. From these a short-lived
 * InvHeaderItem or InvDetailItem is built, for drawing or for a click. Edits run through the two
 * shared editor panels, with the work mode switched before they open. After the nodes change,
 * redraw() or reload() must run, or row numbers no longer match the store.
 */
#include "InvoiceFunctionScript.h"

#include "InvDSMgr.h"
#include "InvModifyDetailPanel.h"
#include "InvModifyHeaderPanel.h"
#include "InvoicePrint.h"
#include "InvoiceTexts.h"
#include "core/CartLines.h"
#include "core/MessageDlgs.h"
#include "core/SolkMain.h"
#include "i18n/MoneyText.h"
#include "i18n/TextImporter.h"
#include "i18n/showlang.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

using InvoiceTexts::flagPicture;
using InvoiceTexts::number;
using InvoiceTexts::text;

// "$2F", "$3A" and "$22" as the characters they stand for.
QString shownName(QString name) {
    // A stored "A$2FB$3A1" is shown as "A/B:1". The name is taken by value, so the stored text
    // stays unchanged.
    return name.replace(u"$2F"_s, u"/"_s).replace(u"$3A"_s, u":"_s).replace(u"$22"_s, u"\""_s);
}

// Used by InvDetailItem::line() on shown texts: "A/B" becomes "A..B".
QString dotted(QString name) {
    return name.replace(u'/', u".."_s);
}

InvDSMgr& store() {
    return InvDSMgr::Get();
}

// What changes on the screen with the kind of list: text ids for the title and the two buttons,
// resource paths for the two pictures, and whether the settle button is visible at all.
struct ListDress {
    bool settleShown;
    const char* title;
    const char* settle;
    const char* remove;
    const char* deletePicture;
    const char* titlePicture;
};

// The switch has no default, so a compiler can warn when a new state lacks its row. A value
// outside the named states falls through to the last line and is dressed as the normal list.
ListDress dressOf(InvoiceViewState state) {
    switch (state) {
    case InvoiceViewState::Normal:
        return {true, "00144", "00134", "00550", "Images/close.svg", "Images/cart.svg"};
    case InvoiceViewState::Customer:
        return {true, "00183", "00134", "00550", "Images/close.svg", "Images/people.svg"};
    case InvoiceViewState::Deleted:
        return {true, "00133", "00135", "00550", "Images/close.svg", "Images/receipt.svg"};
    case InvoiceViewState::Settled:
        return {false, "00145", "00143", "00551", "Images/refresh.svg", "Images/receipt.svg"};
    }
    return dressOf(InvoiceViewState::Normal);
}

} // namespace

// --- The tree counter ------------------------------------------------------------------------

void TreeItemCountMgr::Clear() {
    m_items.clear();
    recount();
}

// A negative child count is taken as 0; otherwise the first rows could run backwards, and the
// binary search in QueryTreeItemInfo() needs them ascending. Each call recounts the whole list, so
// Rebuild() is the cheaper way to add many nodes.
void TreeItemCountMgr::AddTreeItem(int childCount, bool isExpand, bool isChecked) {
    m_items.append({std::max(0, childCount), isExpand, isChecked});
    recount();
}

// Takes the expanded and checked states from the nodes as well, so anything set only in this
// counter is lost here. The recount runs once, after the last node.
void TreeItemCountMgr::Rebuild(const QList<TreeViewItemData>& nodes) {
    m_items.clear();
    for (const TreeViewItemData& node : nodes)
        m_items.append({node.ChildCount(), node.mIsExpand, node.mIsChecked});
    recount();
}

// Stores the row of each tree's header. A tree takes one row, plus its children when expanded:
// trees with 3 children expanded, 2 collapsed and 1 expanded start at rows 0, 4 and 5, and the
// total is 7. It must run after each change to the number of trees, their children or their
// expansion.
void TreeItemCountMgr::recount() {
    m_firstRows.clear();
    m_firstRows.reserve(m_items.size());
    int row = 0;
    for (const Entry& entry : m_items) {
        m_firstRows.append(row);
        row += 1 + (entry.expanded ? entry.childCount : 0);
    }
    m_total = row;
}

// Finds the last tree that starts at or before the row. With first rows 0, 4 and 5 and a total of
// 7, row 3 gives tree 0 and child 2, row 4 gives tree 1 and child -1, which is its header, and row
// 6 gives tree 2 and child 0.
TreeItemCountMgr::RowInfo TreeItemCountMgr::QueryTreeItemInfo(int row) const {
    // Also covers the empty list, whose total is 0. Past this test the first entry is 0 and not
    // above the row, so the search lands at least one place in and the tree index cannot become
    // -1.
    if (row < 0 || row >= m_total)
        return {};
    const auto after = std::upper_bound(m_firstRows.begin(), m_firstRows.end(), row);
    const int tree = static_cast<int>(after - m_firstRows.begin()) - 1;
    const int offset = row - m_firstRows[tree];
    return {tree, offset - 1};
}

// Gives -1 for a tree that does not exist, so callers need no range test of their own.
int TreeItemCountMgr::HeaderRowOf(int treeIndex) const {
    return treeIndex >= 0 && treeIndex < m_firstRows.size() ? m_firstRows[treeIndex] : -1;
}

bool TreeItemCountMgr::IsExpand(int treeIndex) const {
    return treeIndex >= 0 && treeIndex < m_items.size() && m_items[treeIndex].expanded;
}

// Expanding or collapsing one tree moves the rows of the trees after it, hence the recount. An
// unknown index changes nothing.
void TreeItemCountMgr::SetItemExpand(int treeIndex, bool isExpand) {
    if (treeIndex < 0 || treeIndex >= m_items.size())
        return;
    m_items[treeIndex].expanded = isExpand;
    recount();
}

// An unknown index reads as collapsed, and SetItemExpand() then ignores it.
void TreeItemCountMgr::ToggleItemExpand(int treeIndex) {
    SetItemExpand(treeIndex, !IsExpand(treeIndex));
}

void TreeItemCountMgr::SetAllExpand(bool isExpand) {
    for (Entry& entry : m_items)
        entry.expanded = isExpand;
    recount();
}

bool TreeItemCountMgr::IsChecked(int treeIndex) const {
    return treeIndex >= 0 && treeIndex < m_items.size() && m_items[treeIndex].checked;
}

// Checks do not take up rows, so no recount is needed.
void TreeItemCountMgr::SetItemChecked(int treeIndex, bool isChecked) {
    if (treeIndex >= 0 && treeIndex < m_items.size())
        m_items[treeIndex].checked = isChecked;
}

// --- Header rows -----------------------------------------------------------------------------

QString InvHeaderItem::amountOrPercent(double amount, double percent) {
    // The percentage wins whenever it is not 0: 5 percent is shown as "5%" whatever the amount
    // holds, and a percentage of 0 shows the amount as money.
    return percent == 0 ? MoneyText::of(amount) : number(percent) + u"%"_s;
}

// Keeps two sets side by side: the m_Txt fields are formatted for the screen, the others hold the
// values as they came. header() needs the second set, because the formatted totals cannot be
// turned back exactly.
void InvHeaderItem::SetItemData(const InvHeaderInfo& header, int treeIndex, bool expanded,
                                bool checked) {
    m_TxtNo = header.invno;
    m_TxtARName = QString(header.arname).replace(u"$2F"_s, u"/"_s);
    m_TxtDate = header.invdate;
    m_TxtDiscount = amountOrPercent(header.discount, header.discpct);
    m_TxtAddCharge = amountOrPercent(header.addcharge, header.charpct);
    m_TxtInvAmt = MoneyText::of(header.invamt);
    invamt = header.invamt;
    m_TxCurrency = header.currency;
    CurryImg = flagPicture(header.currency);
    ImgArrow = expanded ? -90 : 90;
    // The drawn check comes from the header record, while isChecked, set below, comes from the
    // tree node.
    Imgchecked = header.mChecked;
    invdate = header.invdate;
    arno = header.arno;
    address = header.address;
    discount = header.discount;
    discpct = header.discpct;
    addcharge = header.addcharge;
    charpct = header.charpct;
    remark = header.remark;
    saleman = header.saleman;
    currency = header.currency;
    customerid = header.customerid;
    isCustomer = header.isCustomer;
    deleted = header.deleted;
    settled = header.settled;
    TreeItemIndex = treeIndex;
    isExpand = expanded;
    isChecked = checked;
}

// Rebuilds a record for the editor from this row. The amounts come from the raw copies, not the
// shown texts, and mId carries the row's tree index.
InvHeaderInfo InvHeaderItem::header() const {
    InvHeaderInfo header;
    header.mId = TreeItemIndex;
    header.invno = m_TxtNo;
    header.arno = arno;
    header.arname = m_TxtARName;
    header.invdate = invdate;
    header.address = address;
    header.remark = remark;
    header.saleman = saleman;
    header.currency = currency;
    header.discount = discount;
    header.discpct = discpct;
    header.addcharge = addcharge;
    header.charpct = charpct;
    header.invamt = invamt; // the shown total is rounded
    header.customerid = customerid;
    header.isCustomer = isCustomer;
    header.deleted = deleted;
    header.settled = settled;
    header.mChecked = Imgchecked;
    header.misExpand = isExpand;
    return header;
}

// Carries what a drawn row needs; raw values such as invamt and discount are left out. A click
// therefore cannot work from this map, and onRowActivated() builds the item again from the store.
QVariantMap InvHeaderItem::toRow() const {
    return {{u"m_TxtNo"_s, m_TxtNo},
            {u"m_TxtARName"_s, m_TxtARName},
            {u"m_TxtDate"_s, m_TxtDate},
            {u"m_TxtDiscount"_s, m_TxtDiscount},
            {u"m_TxtAddCharge"_s, m_TxtAddCharge},
            {u"m_TxtInvAmt"_s, m_TxtInvAmt},
            {u"m_TxCurrency"_s, m_TxCurrency},
            {u"CurryImg"_s, CurryImg},
            {u"ImgArrow"_s, ImgArrow},
            {u"Imgchecked"_s, Imgchecked},
            {u"TreeItemIndex"_s, TreeItemIndex}};
}

// The index is negative when headerItemAt() found nothing to fill the item with, and such a row
// must not open the editor.
void InvHeaderItem::onbtnSelectClick() const {
    if (TreeItemIndex >= 0)
        InvoiceFunctionScript::Get().InvHeaderEdit(header());
}

// Prepares adding items to this invoice: the number goes to Consts::CurModifyBillno, and a fresh
// header with just the customer and state fields goes to the store. Both are set before the
// screen's own onbtnAddClick() runs, since that call leaves this list.
void InvHeaderItem::onbtnAddClick() const {
    if (TreeItemIndex < 0)
        return;
    Consts::CurModifyBillno = m_TxtNo;
    InvHeaderInfo target;
    target.isCustomer = isCustomer;
    target.customerid = customerid;
    target.deleted = deleted;
    target.settled = settled;
    store().WkHeaderData = target;
    InvoiceFunctionScript::Get().onbtnAddClick();
}

void InvHeaderItem::onbtnArrowClick() const {
    if (TreeItemIndex >= 0)
        InvoiceFunctionScript::Get().OnExpandClicked(TreeItemIndex);
}

// The check is held in three places: this item, the store and the tree counter. The store matters
// most, because the next redraw builds both the item and the counter from it.
void InvHeaderItem::OnCheckBoxClicked() {
    if (TreeItemIndex < 0)
        return;
    Imgchecked = !Imgchecked;
    store().SetHeaderCheckBoxByIndex(TreeItemIndex, Imgchecked);
    InvoiceFunctionScript::Get().mTreeItemCountMgr.SetItemChecked(TreeItemIndex, Imgchecked);
}

// --- Line rows -------------------------------------------------------------------------------

void InvDetailItem::SetItemData(const InvDetailInfo& line, int treeIndex, int childIndex) {
    m_Image = line.image.isEmpty() ? u"qrc:/Images/NoImage.png"_s
                                   : u"image://cache/stock/"_s + line.image;
    m_Partno = QString(line.inno).replace(u"$2F"_s, u"/"_s).replace(u"$3A"_s, u":"_s);
    m_Partname = shownName(line.inname);
    m_Qty = number(line.qty);
    m_Unit = QString(line.unit).replace(u"$2F"_s, u"/"_s);
    m_Unitprice = MoneyText::of(line.price);
    m_Discount = number(line.discount);
    m_DealerDisc = number(line.dealerdisc);
    m_Amount = MoneyText::of(line.amount);
    // The unit price and amount are also kept unformatted, because line() must hand them on
    // without the rounding of the shown texts.
    price = line.price;
    amount = line.amount;
    Imgchecked = line.mChecked;
    TreeItemIndex = treeIndex;
    ChildIndex = childIndex;
    invno = line.invno;
    itemno = line.itemno;
    image = line.image;
    customerid = line.customerid;
    isCustomer = line.isCustomer;
    deleted = line.deleted;
    settled = line.settled;
}

// Rebuilds a record from this row, partly from the screen texts: quantity and both discounts are
// parsed back from what SetItemData() formatted, while price and amount come from the raw copies.
// A change to the format of those three texts must therefore stay readable for
// CartLines::numberOf().
InvDetailInfo InvDetailItem::line() const {
    InvDetailInfo line;
    line.mId = TreeItemIndex;
    line.invno = invno;
    line.itemno = itemno;
    line.image = image;
    line.customerid = customerid;
    line.isCustomer = isCustomer;
    line.deleted = deleted;
    line.settled = settled;
    // Part number and name go out in the dotted form, not in the "$2F" form they may have been
    // stored in.
    line.inno = dotted(m_Partno);
    line.inname = dotted(m_Partname);
    line.qty = CartLines::numberOf(m_Qty);
    line.unit = m_Unit;
    line.price = price; // the shown amounts are rounded
    line.discount = CartLines::numberOf(m_Discount);
    line.dealerdisc = CartLines::numberOf(m_DealerDisc);
    line.amount = amount;
    line.mChecked = Imgchecked;
    return line;
}

QVariantMap InvDetailItem::toRow() const {
    return {{u"m_Image"_s, m_Image},
            {u"m_Partno"_s, m_Partno},
            {u"m_Partname"_s, m_Partname},
            {u"m_Qty"_s, m_Qty},
            {u"m_Unit"_s, m_Unit},
            {u"m_Unitprice"_s, m_Unitprice},
            {u"m_Discount"_s, m_Discount},
            {u"m_DealerDisc"_s, m_DealerDisc},
            {u"m_Amount"_s, m_Amount},
            {u"Imgchecked"_s, Imgchecked},
            {u"TreeItemIndex"_s, TreeItemIndex},
            {u"ChildIndex"_s, ChildIndex}};
}

// A line needs both indexes, since the child index alone does not say which invoice it belongs to.
void InvDetailItem::onbtnSelectClick() const {
    if (TreeItemIndex >= 0 && ChildIndex >= 0)
        InvoiceFunctionScript::Get().InvDetailEdit(line());
}

// Unlike a header's check this one goes to the store alone, as the tree counter keeps no state for
// single lines.
void InvDetailItem::OnCheckBoxClicked() {
    if (TreeItemIndex < 0 || ChildIndex < 0)
        return;
    Imgchecked = !Imgchecked;
    store().SetDetailCheckBoxByIndex(TreeItemIndex, ChildIndex, Imgchecked);
}

// --- The screen ------------------------------------------------------------------------------

InvoiceFunctionScript::InvoiceFunctionScript()
    : mPnlInvEditHeader(SolkMain::Get().m_PnlInvEditFooter),
      mPnlInvEditDetail(SolkMain::Get().m_PnlInvEditDetail) {
    // The list asks for rows by flat number, and each request is answered from the current counter
    // and store, so no row is cached on this side.
    mLoopListView->setRowProvider([this](int row) { return rowAt(row); });
    // A row that is not a line, including one out of range, gets the header design.
    mLoopListView->setDesignProvider([this](int row) {
        const auto info = mTreeItemCountMgr.QueryTreeItemInfo(row);
        return info.isLine() ? u"InvoiceDetailCol"_s : u"InvoiceHeaderCol"_s;
    });
    connect(mLoopListView, &ScrollList::rowActivated, this, &InvoiceFunctionScript::onRowActivated);
    wireControls();
    applyTexts();
}

// The order matters: the store is set up for the state first, since ShowData() counts its nodes,
// and init() sets the state that later reloads use. Clearing isListViewInited makes ShowData()
// reset the view instead of refreshing it.
void InvoiceFunctionScript::openList(InvoiceViewState state) {
    if (state == InvoiceViewState::Customer)
        store().CustomerInit(state);
    else
        store().Init(state);
    init(state);
    // Another list: it starts from its first row.
    isListViewInited = false;
    ShowData();
}

void InvoiceFunctionScript::resetSalesmanState() {
    // The invoice that was being extended belongs to the salesman who left.
    store().WkHeaderData = InvHeaderInfo();
}

void InvoiceFunctionScript::wireControls() {
    BtnSettle->addAction([this] { onbtnSettleClick(); });
    BtnDelete->addAction([this] { onbtnDeleteClick(); });
    BtnQuit->addAction([this] { onbtnQuitClick(); });
    BtnPrint->addAction([this] { onBtnPrintClick(); });
    BtnExpandAllUp->addAction([this] { OnExpandAllBtnClicked(); });
    BtnExpandAllDown->addAction([this] { OnCollapseAllBtnClicked(); });
    connect(TogAllSelect, &Toggle::toggled, this, &InvoiceFunctionScript::ToggleValueChanged);
}

void InvoiceFunctionScript::applyTexts() {
    changetext& texts = changetext::Get();
    texts.registerButton(BtnQuit, u"00556"_s);
    texts.registerButton(BtnPrint, u"00552"_s);
    texts.registerButton(BtnExpandAllUp, u"00554"_s);
    texts.registerButton(BtnExpandAllDown, u"00553"_s);
    texts.registerLabel(LaDiscount, u"00558"_s);
    texts.registerLabel(LaAddCharge, u"00559"_s);
    texts.registerLabel(LaAddItems, u"00557"_s);
    texts.registerLabel(LaExpand, u"00566"_s);
    texts.registerLabel(LaCheck, u"00567"_s);
    texts.registerLabel(LaDisc, u"00537"_s);
    texts.registerLabel(LaDealerDisc, u"00536"_s);
    // Called once directly, so the captions do not have to wait for a language change. LaCheck
    // merely serves as the signal: when its registered text changes, the texts that depend on the
    // state are set again.
    applyStateTexts();
    // The texts set here follow the language with the registered ones.
    connect(LaCheck, &Label::textChanged, this, &InvoiceFunctionScript::applyStateTexts);
}

void InvoiceFunctionScript::applyStateTexts() {
    TogAllSelect->setCaption(text("00555"));
    // Until init() has chosen a state, the title and the two button captions have nothing to
    // follow; the toggle's caption is the same in each list.
    if (!m_dressed)
        return;
    const ListDress dress = dressOf(wrkInvoiceState);
    TxtInvoice->setText(text(dress.title));
    BtnSettle->setCaption(text(dress.settle));
    BtnDelete->setCaption(text(dress.remove));
}

// The state and m_dressed must be set before applyStateTexts(), which reads both. The "select all"
// toggle is switched off, so a new list does not take over the choice made in the previous one.
void InvoiceFunctionScript::init(InvoiceViewState state) {
    wrkInvoiceState = state;
    m_dressed = true;
    TogAllSelect->setOn(false);
    applyStateTexts();
    const ListDress dress = dressOf(state);
    BtnSettle->setShown(dress.settleShown);
    DelImg->showResource(QString::fromLatin1(dress.deletePicture));
    TitleImage->showResource(QString::fromLatin1(dress.titlePicture));
    DetailPnl->show();
}

// The counter is rebuilt before anything is drawn, because the list's row requests are resolved
// through it.
void InvoiceFunctionScript::ShowData() {
    mTreeItemCountMgr.Rebuild(store().mItemDataList);
    const int total = mTreeItemCountMgr.GetTotalItemAndChildCount();
    if (!isListViewInited) {
        isListViewInited = true;
        mLoopListView->reset(total);
        return;
    }
    // Reached when the same list is shown again: the count is set first, so the refresh works with
    // the number of rows that now exist.
    mLoopListView->setCount(total);
    mLoopListView->refresh();
}

void InvoiceFunctionScript::redraw() {
    ShowData();
}

// Empties only the view and the counter; the store keeps its nodes. With the flag cleared, the
// next ShowData() starts with a reset.
void InvoiceFunctionScript::clearView() {
    mTreeItemCountMgr.Clear();
    isListViewInited = false;
    mLoopListView->reset(0);
}

// Builds a new item on each call. It comes back unfilled when the row is not a header or the store
// has no node at that index, so callers test TreeItemIndex.
InvHeaderItem InvoiceFunctionScript::headerItemAt(int row) {
    InvHeaderItem item;
    const auto info = mTreeItemCountMgr.QueryTreeItemInfo(row);
    if (!info.isHeader())
        return item;
    if (const TreeViewItemData* node = store().GetItemDataByIndex(info.treeIndex))
        item.SetItemData(node->InvHeaderRec, info.treeIndex, node->mIsExpand, node->mIsChecked);
    return item;
}

// The same for a line, with one more step that can fail: the node may exist without having this
// child.
InvDetailItem InvoiceFunctionScript::detailItemAt(int row) {
    InvDetailItem item;
    const auto info = mTreeItemCountMgr.QueryTreeItemInfo(row);
    if (!info.isLine())
        return item;
    if (TreeViewItemData* node = store().GetItemDataByIndex(info.treeIndex)) {
        if (const InvDetailInfo* line = node->GetChild(info.childIndex))
            item.SetItemData(*line, info.treeIndex, info.childIndex);
    }
    return item;
}

// An empty map is returned for a row out of range, and also when the counter still knows a row
// that the store no longer has.
QVariantMap InvoiceFunctionScript::rowAt(int row) {
    const auto info = mTreeItemCountMgr.QueryTreeItemInfo(row);
    if (info.isHeader()) {
        const InvHeaderItem item = headerItemAt(row);
        return item.TreeItemIndex < 0 ? QVariantMap() : item.toRow();
    }
    if (info.isLine()) {
        const InvDetailItem item = detailItemAt(row);
        return item.TreeItemIndex < 0 ? QVariantMap() : item.toRow();
    }
    return {};
}

// The row is resolved again at the moment of the click. The item is a temporary copy, so its
// handlers have to write changes to the store or pass them to this screen; an unknown action is
// ignored.
void InvoiceFunctionScript::onRowActivated(int row, const QString& action) {
    const auto info = mTreeItemCountMgr.QueryTreeItemInfo(row);
    if (info.isHeader()) {
        InvHeaderItem item = headerItemAt(row);
        if (action == u"select"_s)
            item.onbtnSelectClick();
        else if (action == u"add"_s)
            item.onbtnAddClick();
        else if (action == u"arrow"_s)
            item.onbtnArrowClick();
        else if (action == u"check"_s) {
            // The store is changed first, because refreshRow() makes the list ask for the row
            // again. One row is enough here, whereas expanding changes the row count and needs a
            // full redraw().
            item.OnCheckBoxClicked();
            mLoopListView->refreshRow(row);
        }
    } else if (info.isLine()) {
        InvDetailItem item = detailItemAt(row);
        if (action == u"select"_s)
            item.onbtnSelectClick();
        else if (action == u"check"_s) {
            item.OnCheckBoxClicked();
            mLoopListView->refreshRow(row);
        }
    }
}

// Sets the store up again for the current state and then redraws, while redraw() alone shows the
// nodes already there. isListViewInited is left as it is, so a list already shown is refreshed and
// not reset.
void InvoiceFunctionScript::reload() {
    if (wrkInvoiceState == InvoiceViewState::Customer)
        store().CustomerInit(wrkInvoiceState);
    else
        store().Init(wrkInvoiceState);
    redraw();
}

// --- Actions ---------------------------------------------------------------------------------

void InvoiceFunctionScript::onbtnSettleClick() {
    // One button with two meanings: in the list of deleted invoices it restores the checked ones,
    // in the others it settles them. The list is reloaded afterwards because the invoices
    // concerned have changed state.
    if (wrkInvoiceState == InvoiceViewState::Deleted)
        store().UnDeleteCheckedInvoice(wrkInvoiceState);
    else
        store().HTTPSettleAllSelectedInvoice(wrkInvoiceState);
    reload();
}

// The permission is tested before the question is asked. Deletion and reload sit in the callback
// given to the dialog, so they depend on the answer and must not be moved below the call.
void InvoiceFunctionScript::onbtnDeleteClick() {
    if (!Consts::FuncAllow.delInv) {
        MessageDlgs::instance().showMessageDlg(text("00163"), 2);
        return;
    }
    const char* question = wrkInvoiceState == InvoiceViewState::Settled   ? "00135"
                           : wrkInvoiceState == InvoiceViewState::Deleted ? "00146"
                                                                          : "00063";
    MessageDlgs::instance().showMessageDlgYesNo(text(question), [this] {
        store().DeleteCheckedInvoice(wrkInvoiceState, false);
        reload();
    });
}

// The mode becomes idle here and is not taken from TempWorkMode, which holds the mode to return to
// after an editor closes.
void InvoiceFunctionScript::onbtnQuitClick() {
    Consts::wkMode = WorkStatus::Wk_idle;
    store().InvoicePanel->hide();
    SolkMain& main = SolkMain::Get();
    main.panelWorkInvoice->hide();
    main.panelStock->show();
}

void InvoiceFunctionScript::onBtnPrintClick() {
    InvoicePrint::HTTPPrintInvoice(u"0"_s);
}

void InvoiceFunctionScript::OnExpandAllBtnClicked() {
    store().ExpandAllItems(false);
    redraw();
}

void InvoiceFunctionScript::OnCollapseAllBtnClicked() {
    store().ExpandAllItems(true);
    redraw();
}

// The store applies the toggle to its nodes, and the redraw brings the counter and the visible
// rows in line with them.
void InvoiceFunctionScript::ToggleValueChanged(bool isOn) {
    store().setTogglecheck(isOn);
    redraw();
}

// Asks the store for the opposite of the state now shown. The counter is not switched here:
// redraw() copies the state from the nodes, so when the store keeps the old one the row simply
// stays as it was.
void InvoiceFunctionScript::OnExpandClicked(int treeIndex) {
    if (treeIndex < 0 || treeIndex >= mTreeItemCountMgr.TreeViewItemCount())
        return;
    // The node changes only when the server has stored the new state.
    store().ExpandItem(treeIndex, !mTreeItemCountMgr.IsExpand(treeIndex));
    redraw();
}

// Expects the invoice number and WkHeaderData to be set already, as InvHeaderItem::onbtnAddClick()
// does. The list's state is kept in Consts::InvoiceState before the stock side is called.
void InvoiceFunctionScript::onbtnAddClick() {
    Consts::InvoiceState = wrkInvoiceState;
    Consts::wkMode = WorkStatus::Wk_InvInvoiceAddItem;
    SolkMain::Get().InvoiceAddItemClick();
}

// --- Editing ---------------------------------------------------------------------------------

void InvoiceFunctionScript::InvHeaderEdit(const InvHeaderInfo& header) {
    // Saved before the next line overwrites it; Quit and closeEditPanel() return to this mode.
    Consts::TempWorkMode = Consts::wkMode;
    Consts::wkMode = WorkStatus::Wk_InvoiceScrollView;
    InvHead = header;
    // The editor chooses the current currency when it opens.
    Consts::CurrentCurrency = header.currency;
    InvModifyHeaderPanel& panel = InvModifyHeaderPanel::Get();
    // These texts have to be set here because the header editor's open() does not fill them,
    // unlike the line editor's, which takes them as arguments.
    panel.mDiscAmt->setText(number(header.discount));
    panel.mDiscPct->setText(number(header.discpct));
    panel.mAddCharge->setText(number(header.addcharge));
    panel.mCharPct->setText(number(header.charpct));
    panel.mRemark->setText(header.remark);
    panel.open(mPnlInvEditHeader, header);
}

// The mode set here decides where the editor's Save goes: with Wk_InvoiceDetailView it emits
// invoiceDetailSaveRequested() instead of calling the cart or the item detail.
void InvoiceFunctionScript::InvDetailEdit(const InvDetailInfo& line) {
    Consts::TempWorkMode = Consts::wkMode;
    Consts::wkMode = WorkStatus::Wk_InvoiceDetailView;
    InvDetail = line;
    InvModifyDetailPanel::Get().open(mPnlInvEditDetail, line, number(line.qty), number(line.price),
                                     number(line.discount), number(line.dealerdisc));
}

// Turns the four number fields into two texts, one for the discount and one for the charge, which
// SaveInvHeader() reads. Percentage "5" gives "5%"; percentage "0" with amount "12" gives "12".
// When both are set, the percentage wins.
void InvoiceFunctionScript::onInvHeaderExitClick() {
    const InvModifyHeaderPanel& panel = InvModifyHeaderPanel::Get();
    const QString discAmt = panel.mDiscAmt->text().trimmed();
    const QString discPct = panel.mDiscPct->text().trimmed();
    const QString addCharge = panel.mAddCharge->text().trimmed();
    const QString charPct = panel.mCharPct->text().trimmed();
    // An empty field is allowed, any other text must be a number. The check comes before the texts
    // are assembled, so a refused entry leaves the earlier values of TxtTotalDisc,
    // TxtTotalAddCharge and TxtRemark in place.
    for (const QString& field : {discAmt, discPct, addCharge, charPct}) {
        if (!field.isEmpty() && !InvModifyDetailPanel::numberOf(field)) {
            InvModifyDetailPanel::refuseNumber();
            return;
        }
    }
    TxtTotalDisc = CartLines::numberOf(discPct) != 0 ? discPct + u"%"_s : discAmt;
    TxtTotalAddCharge = CartLines::numberOf(charPct) != 0 ? charPct + u"%"_s : addCharge;
    TxtRemark = panel.mRemark->text();
    SaveInvHeader();
}

namespace {

// "12" is an amount; "12%" (a "%" after the first character) a percentage.
void readChoice(const QString& choice, double& amount, double& percent) {
    // "5%" sets the percentage to 5 and the amount to 0; "12" does the reverse. Writing both each
    // time keeps an old value from the loaded header from surviving beside the new one.
    const qsizetype mark = choice.indexOf(u'%');
    if (mark >= 1) {
        percent = CartLines::numberOf(choice.left(mark));
        amount = 0;
    } else {
        amount = CartLines::numberOf(choice);
        percent = 0;
    }
}

} // namespace

// Starts from the header the editor was opened with, so fields it does not edit, such as the
// number and customer, are kept. Returns true only after the header is stored; on false the editor
// stays open and InvHead is unchanged.
bool InvoiceFunctionScript::SaveInvHeader() {
    InvHeaderInfo head = InvModifyHeaderPanel::Get().mHeader;
    head.remark = TxtRemark;
    head.currency = Consts::CurrentCurrency;
    readChoice(TxtTotalDisc, head.discount, head.discpct);
    readChoice(TxtTotalAddCharge, head.addcharge, head.charpct);
    int count = 0;
    double amount = 0;
    // Without the item sum the total would be wrong: the editor stays open.
    if (!store().GetInvCountAndAmount(count, amount, head.invno))
        return false;
    // Must come after both readChoice() calls, as the total is worked out from the item sum
    // together with the new discount and charge in head.
    head.invamt = CartLines::invoiceTotal(amount, head);
    if (!store().HTTPSaveInvoiceHeader(head))
        return false;
    // Taken over only after the store has accepted the header; the reload then replaces the rows
    // with the saved values.
    InvHead = head;
    closeEditPanel(mPnlInvEditHeader);
    reload();
    return true;
}

// Starts from the line given to open() and replaces just the four edited values, so the invoice
// and item numbers that identify it stay intact.
void InvoiceFunctionScript::SaveInvDetail() {
    InvModifyDetailPanel& panel = InvModifyDetailPanel::Get();
    const auto values = panel.readValues();
    if (!values)
        return; // the editor has said which field is wrong
    InvDetailInfo line = panel.mDetail;
    line.discount = values->discount;
    line.dealerdisc = values->dealerdisc;
    line.qty = values->qty;
    line.price = values->price;
    // The amount is always recalculated from the new values; keeping the old one would leave it
    // out of step with the quantity or price.
    line.amount = CartLines::lineAmount(line.price, line.qty, line.dealerdisc, line.discount);
    if (!store().HTTPSaveInvoiceDetail(line))
        return; // the editor stays open with what was typed
    InvDetail = line;
    closeEditPanel(mPnlInvEditDetail);
    reload();
}

// Closes the line editor without saving what was typed.
void InvoiceFunctionScript::onInvDetailExitClick() {
    closeEditPanel(mPnlInvEditDetail);
}

// Does nothing for a panel already hidden. Without that test a second close would write an old
// TempWorkMode over a mode set in the meantime.
void InvoiceFunctionScript::closeEditPanel(Panel* panel) {
    if (!panel->shown())
        return;
    panel->hide();
    Consts::wkMode = Consts::TempWorkMode;
}
