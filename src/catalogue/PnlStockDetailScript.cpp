#include "PnlStockDetailScript.h"

#include "INDSMgr.h"
#include "core/Consts.h"
#include "core/SolkMain.h"

using namespace Qt::Literals::StringLiterals;

namespace {
QString numberText(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}
} // namespace

PnlStockDetailScript::PnlStockDetailScript() {
    mBtnQuit->addAction([this] { onQuitClick(); });
    connect(&INDSMgr::Get(), &INDSMgr::stockDetailRequested, this, &PnlStockDetailScript::Init);
}

void PnlStockDetailScript::Init(const ProductInfo& item) {
    StockData = item;
    mImage = item.image;
    if (item.image.isEmpty())
        mStockImage->showResource(u"Images/NoImage.png"_s);
    else
        mStockImage->showCached(u"stock/"_s, item.image);
    mStockNo->setText(item.partno);
    mStockName->setText(item.partname);
    mDesc1->setText(item.desc1);
    mDesc2->setText(item.desc2);
    mTxQty->setText(numberText(item.onhandqty));
    mBand->setText(item.band);
    mColor->setText(item.colour);
    mPacking->setText(item.packing);
    mTxUnit->setText(item.unit);
    mTxUnitPrice->setText(Consts::userCurrency + numberText(item.price));
    mUnitPriceVal = item.price;
    mDiscountVal = item.discpercent;
    mDealerDiscVal = item.dealerdisc;
}

void PnlStockDetailScript::onQuitClick() {
    SolkMain::Get().m_PnlStockDetail->hide();
}
