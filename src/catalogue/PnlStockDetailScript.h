#pragma once

#include "core/Records.h"
#include "core/Registry.h"
#include "ui/Controls.h"

#include <QObject>

// The item detail panel over the catalogue.
class PnlStockDetailScript : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(PnlStockDetailScript)

    SOLK_CONTROL(Label, mStockNo)
    SOLK_CONTROL(Label, mStockName)
    SOLK_CONTROL(Label, mBand)
    SOLK_CONTROL(Label, mDesc1)
    SOLK_CONTROL(Label, mDesc2)
    SOLK_CONTROL(Label, mColor)
    SOLK_CONTROL(Label, mPacking)
    SOLK_CONTROL(Label, mTxQty)
    SOLK_CONTROL(Label, mTxUnit)
    SOLK_CONTROL(Label, mTxUnitPrice)
    SOLK_CONTROL(Picture, mStockImage)
    SOLK_CONTROL(Button, mBtnQuit)

public:
    PnlStockDetailScript();

    ProductInfo StockData;
    double mUnitPriceVal = 0;
    double mDiscountVal = 0;
    double mDealerDiscVal = 0;
    QString mImage;

    void Init(const ProductInfo& item);
    void onQuitClick();
};
