/*
 * Turns the window of records held by INDSMgr into list rows for five stock layouts that differ
 * only in their panel and traits: status, items per row, picture, extra texts and row design. Row
 * 0 is a header, the last row is a tip, and the item rows lie between them; rows are built as
 * value maps when the list asks for them. Pulling far enough arms the tip, releasing it asks
 * INDSMgr for more records, and its callback resizes the list. A selected item is rebuilt from its
 * map and passed to the detail panel.
 */
#include "INScrollFamily.h"

#include "INDSMgr.h"
#include "PnlStockDetailScript.h"
#include "core/Common.h"
#include "core/SolkMain.h"
#include "i18n/MoneyText.h"

using namespace Qt::Literals::StringLiterals;

namespace {
QString numberText(double value) {
    return Common::NumberText(value);
}

// The record fields an item view can show or carry, by name.
QString fieldText(const ProductInfo& item, const QString& field) {
    if (field == u"desc1"_s)
        return item.desc1;
    if (field == u"desc2"_s)
        return item.desc2;
    if (field == u"band"_s)
        return item.band;
    if (field == u"barcode"_s)
        return item.barcode;
    if (field == u"colour"_s)
        return item.colour;
    if (field == u"packing"_s)
        return item.packing;
    return {};
}

// These go into every view, shown or not, because recordFromView later rebuilds the record from
// the view alone.
const QStringList carriedFields = {u"desc1"_s,   u"desc2"_s,  u"band"_s,
                                   u"barcode"_s, u"colour"_s, u"packing"_s};
} // namespace

INScrollFamily::INScrollFamily(const LayoutTraits& traits, Panel* panel)
    : mLoopListView(new ScrollList(this)), mRowCount(traits.perRow), m_traits(traits),
      m_panel(panel) {
    mLoopListView->setObjectName(u"mLoopListView"_s);
    mLoopListView->setRowProvider([this](int index) { return OnGetItemByIndex(index); });
    // The design is read from the whole row map, so both providers agree on what a row is.
    mLoopListView->setDesignProvider(
        [this](int index) { return OnGetItemByIndex(index).value(u"design"_s).toString(); });
    connect(mLoopListView, &ScrollList::dragBegan, this, &INScrollFamily::OnBeginDrag);
    connect(mLoopListView, &ScrollList::dragged, this, &INScrollFamily::OnDraging);
    connect(mLoopListView, &ScrollList::dragEnded, this, &INScrollFamily::OnEndDrag);
}

void INScrollFamily::onShowLayout(StockStatus status) {
    if (status == m_traits.status)
        ShowData();
}

void INScrollFamily::onClearLayout(StockStatus status) {
    if (status == m_traits.status)
        clearView();
}

void INScrollFamily::onScrollToFirst() {
    if (m_panel->shown())
        OnJumpBtnClicked();
}

int INScrollFamily::itemRows() const {
    const int count = mListItemTotalCount;
    // Rounds up so that a part-filled row counts: 7 items at 3 per row give (7 + 2) / 3 = 3 rows.
    return m_traits.perRow <= 1 ? count : (count + m_traits.perRow - 1) / m_traits.perRow;
}

// The 2 extra rows are the header and the tip: 7 items at 3 per row make 5 rows, with the items in
// rows 1 to 3.
void INScrollFamily::ShowData() {
    mListItemTotalCount = INDSMgr::Get().TotalItemCount();
    if (!isListViewInited) {
        isListViewInited = true;
        mLoopListView->reset(itemRows() + 2);
    } else {
        mLoopListView->setCount(itemRows() + 2);
        mLoopListView->refresh();
    }
}

void INScrollFamily::clearView() {
    // A count of 0 takes away the header and tip too, and the drag and load-more handlers use it
    // to recognise a cleared list.
    mLoopListView->setCount(0);
}

void INScrollFamily::OnJumpBtnClicked() {
    mLoopListView->scrollTo(0);
}

// The index starts at 1; an index past the window gives an empty map, which callers take as no
// item. The price is held twice, as money text to show and as the number to carry.
QVariantMap INScrollFamily::itemView(int windowIndex) const {
    const ProductInfo* item = INDSMgr::Get().GetItemDataByIndex(windowIndex);
    if (!item)
        return {};
    QVariantMap view{
        {u"index"_s, windowIndex},
        {u"m_TxtNo"_s, item->partno},
        {u"m_TxtQty"_s, numberText(item->onhandqty)},
        {u"m_TxtUnit"_s, item->unit},
        {u"m_TxtName"_s, item->partname},
        {u"m_TxtUnitprice"_s, MoneyText::of(item->price)},
        {u"price"_s, item->price},
        {u"discpercent"_s, item->discpercent},
        {u"dealerdisc"_s, item->dealerdisc},
        {u"image"_s, item->image},
        {u"type"_s, item->type},
        {u"level"_s, item->level},
    };
    if (m_traits.picture)
        view.insert(u"picture"_s, item->image.isEmpty()
                                      ? u"qrc:/Images/NoImage.png"_s
                                      : QString(u"image://cache/stock/"_s + item->image));
    QStringList shown;
    for (const QString& field : carriedFields) {
        view.insert(field, fieldText(*item, field));
        if (m_traits.extraTexts.contains(field))
            shown.append(field);
    }
    view.insert(u"shown"_s, shown);
    return view;
}

QVariantMap INScrollFamily::OnGetItemByIndex(int index) const {
    const int rows = itemRows();
    if (index < 0)
        return {};
    if (index >= rows + 1)
        return tipRow();
    if (index == 0)
        return {{u"design"_s, u"header"_s}};
    QVariantList cells;
    for (int cell = 0; cell < m_traits.perRow; ++cell) {
        // Window indexes start at 1 and row 0 is the header: at 3 per row, row 2 holds items 4, 5
        // and 6.
        const int windowIndex = (index - 1) * m_traits.perRow + cell + 1;
        const QVariantMap view = itemView(windowIndex);
        if (view.isEmpty() && m_traits.perRow == 1)
            return {};
        // A missing cell stays in its place as hidden, so a short last row keeps its columns: 7
        // items at 3 per row end with one item and two hidden cells.
        cells.append(view.isEmpty() ? QVariantMap{{u"hidden"_s, true}} : view);
    }
    return {{u"design"_s, m_traits.itemDesign},
            {u"cells"_s, cells},
            {u"bottomPadding"_s, index == rows ? 0 : 1}};
}

QVariantMap INScrollFamily::tipRow() const {
    QVariantMap tip{{u"design"_s, u"tip"_s}, {u"status"_s, int(mLoadingTipStatus)}};
    switch (mLoadingTipStatus) {
    case LoadingTipStatus::WaitLoad:
        tip.insert(QVariantMap{{u"body"_s, true},
                               {u"arrow"_s, false},
                               {u"spinner"_s, true},
                               {u"text"_s, LoadingText},
                               {u"height"_s, mLoadingTipItemHeight}});
        break;
    case LoadingTipStatus::WaitRelease:
        tip.insert(QVariantMap{{u"body"_s, true},
                               {u"arrow"_s, true},
                               {u"spinner"_s, false},
                               {u"text"_s, ReleaseText},
                               {u"height"_s, mLoadingTipItemHeight}});
        break;
    case LoadingTipStatus::None:
    case LoadingTipStatus::Loaded:
        tip.insert(QVariantMap{{u"body"_s, false}, {u"height"_s, 0}});
        break;
    }
    return tip;
}

void INScrollFamily::setTip(LoadingTipStatus status) {
    mLoadingTipStatus = status;
    // Only the tip row, the one after the last item row, is redrawn, so the items stay untouched
    // during a drag.
    mLoopListView->refreshRow(itemRows() + 1);
}

void INScrollFamily::OnDraging(double pull) {
    if (mLoopListView->count() == 0 || mLoadingTipStatus == LoadingTipStatus::WaitLoad ||
        mLoadingTipStatus == LoadingTipStatus::Loaded)
        return;
    // The tip flips only when the pull crosses TipPull, not on each drag event, and pulling back
    // before release disarms it.
    if (pull >= TipPull && mLoadingTipStatus == LoadingTipStatus::None)
        setTip(LoadingTipStatus::WaitRelease);
    else if (pull < TipPull && mLoadingTipStatus == LoadingTipStatus::WaitRelease)
        setTip(LoadingTipStatus::None);
}

void INScrollFamily::OnEndDrag() {
    if (mLoopListView->count() == 0 || mLoadingTipStatus != LoadingTipStatus::WaitRelease)
        return;
    setTip(LoadingTipStatus::WaitLoad);
    INDSMgr::Get().RequestLoadMoreDataList(mLoadMoreCount,
                                           [this] { OnDataSourceLoadMoreFinished(); });
}

void INScrollFamily::OnDataSourceLoadMoreFinished() {
    if (mLoopListView->count() == 0 || mLoadingTipStatus != LoadingTipStatus::WaitLoad)
        return;
    // Set directly, without setTip: the tip row moves as the list grows, and the refresh below
    // redraws it at its new place. At one per row, 20 items becoming 40 move it from row 21 to row
    // 41.
    mLoadingTipStatus = LoadingTipStatus::None;
    mListItemTotalCount = INDSMgr::Get().TotalItemCount();
    mLoopListView->setCount(itemRows() + 2);
    mLoopListView->refresh();
}

ProductInfo INScrollFamily::recordFromView(const QVariantMap& view) {
    // The view does not carry mId and typegroup, so they keep their defaults here.
    ProductInfo item;
    item.partno = view.value(u"m_TxtNo"_s).toString();
    item.partname = view.value(u"m_TxtName"_s).toString();
    // The quantity comes back from its shown text, so it has the digits on screen; toFloat gives 0
    // for text that is not a number.
    item.onhandqty = Common::AsWritten(view.value(u"m_TxtQty"_s).toString().toFloat());
    item.unit = view.value(u"m_TxtUnit"_s).toString();
    // The shown price is rounded to the currency; the carried one is the item's own.
    item.price = view.value(u"price"_s).toDouble();
    item.discpercent = view.value(u"discpercent"_s).toDouble();
    item.dealerdisc = view.value(u"dealerdisc"_s).toDouble();
    item.image = view.value(u"image"_s).toString();
    item.type = view.value(u"type"_s).toString();
    item.level = view.value(u"level"_s).toString();
    item.desc1 = view.value(u"desc1"_s).toString();
    item.desc2 = view.value(u"desc2"_s).toString();
    item.band = view.value(u"band"_s).toString();
    item.barcode = view.value(u"barcode"_s).toString();
    item.colour = view.value(u"colour"_s).toString();
    item.packing = view.value(u"packing"_s).toString();
    return item;
}

void INScrollFamily::onbtnSelectClick(int windowIndex) {
    const QVariantMap view = itemView(windowIndex);
    if (view.isEmpty())
        return;
    SolkMain::Get().OpenStockDetailPnl();
    PnlStockDetailScript::Get().Init(recordFromView(view));
}

INScrollListPic::INScrollListPic()
    : INScrollFamily({StockStatus::Sk_StockLinePic, 1, true, {}, u"linepic"_s},
                     SolkMain::Get().m_INLineWithPic) {}

// Shows four extra texts and no picture, so its views have no picture entry.
INScrollList::INScrollList()
    : INScrollFamily({StockStatus::Sk_StockLine,
                      1,
                      false,
                      {u"desc1"_s, u"desc2"_s, u"colour"_s, u"packing"_s},
                      u"line"_s},
                     SolkMain::Get().m_INLineNoPic) {}

INScrollTwo::INScrollTwo()
    : INScrollFamily({StockStatus::Sk_Stock2, 2, true, {}, u"grid"_s}, SolkMain::Get().m_INTwoPic) {
}

INScrollThree::INScrollThree()
    : INScrollFamily({StockStatus::Sk_Stock3, 3, true, {}, u"grid"_s},
                     SolkMain::Get().m_INThreePic) {}

// Shows all six carried texts, one item to a row.
INScrollDetail::INScrollDetail()
    : INScrollFamily({StockStatus::Sk_StockOne,
                      1,
                      true,
                      {u"desc1"_s, u"desc2"_s, u"band"_s, u"barcode"_s, u"colour"_s, u"packing"_s},
                      u"detail"_s},
                     SolkMain::Get().m_INDetail) {}
