#pragma once

#include "StockOrders.h"
#include "StockPictures.h"
#include "core/Records.h"
#include "core/Registry.h"
#include "ui/Controls.h"

#include <QImage>
#include <QMap>
#include <QObject>
#include <optional>

// The item detail panel over the catalogue: the item's fields and up to ten pictures, the
// quantity (and with the right permission price and discounts) of the line to order, and the
// way into the cart or into the invoice being extended.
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
    SOLK_CONTROL(Button, mBtnLeft)
    SOLK_CONTROL(Button, mBtnRight)
    SOLK_CONTROL(InputField, mInputQty)
    SOLK_CONTROL(Button, mBtnAddQty)
    SOLK_CONTROL(Button, mBtnSubQty)
    SOLK_CONTROL(Button, mBtnAddtoCar)
    SOLK_CONTROL(Button, mBtnModify)
    SOLK_CONTROL(Button, mBtnEditStock)
    SOLK_CONTROL(Button, mBtnDeleteStock)
    SOLK_CONTROL(Button, mBtnQuit)
    SOLK_CONTROL(Button, mBtnCar)
    // The cart's amount, and the badge with its line count (hidden when the cart is empty).
    SOLK_CONTROL(Label, mSaleAmount)
    SOLK_CONTROL(Label, mImgCar)
    // The line editor's place inside this panel.
    SOLK_CONTROL(Panel, PnlInvDetail)
    SOLK_CONTROL(Label, m_LaQty)
    SOLK_CONTROL(Label, m_LaOnHand)
    SOLK_CONTROL(Label, m_LaCartTotal)
    // Thumbnails "ImgDot0" to "ImgDot9": a found slot shows its picture, any other none (the
    // screen draws a dot there).
    Q_PROPERTY(QList<QObject*> thumbnails READ thumbnails CONSTANT)
    Q_PROPERTY(int currentImageNo READ currentImage NOTIFY currentImageNoChanged)
    // While the pictures and the cart's count are being fetched after opening.
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)

public:
    static constexpr int Slots = 10;

    PnlStockDetailScript();

    ProductInfo StockData;
    double mUnitPriceVal = 0;
    double mDiscountVal = 0;
    double mDealerDiscVal = 0;
    QString mImage;
    // The pictures found, slots 0 to m - 1, and their names.
    QMap<int, QImage> TextureObjDict;
    QMap<int, QString> FnameDict;
    int currentImageNo = 0;
    Picture* ImgDot[Slots];

    QList<QObject*> thumbnails() const;
    int currentImage() const { return currentImageNo; }
    bool loading() const { return m_loading; }

    // Shows the item at once; its pictures and the cart follow from the event loop.
    void Init(const ProductInfo& item);
    // The picture name of slot `slot` (0 to 9), "/" written as "_".
    static QString slotPictureName(const QString& image, int slot);

    void onAddtoCarClick();
    void onQuitClick();
    void onAddClick();
    void onSubClick();
    void onModifyClick();
    // The line editor's Save: its values become the line's.
    void onInvDetailExitClick();
    void onBtnEditStockClick();
    void onBtnDeleteStockClick();
    void onLeftClick();
    void onRightClick();
    Q_INVOKABLE void btnDotImgClick(int slot);
    void onCartBtnClick();
    void OnQtyReturn();

    // A text read as a single-precision number, as written (4.99, not 4.98999977); nothing
    // when it is not a number.
    static std::optional<double> singleOf(const QString& text);

    // The orders and the pictures the detail works with (connected by the application shell).
    void setOrders(StockOrders* orders) { m_orders = orders; }
    void setPictures(StockPictures* pictures) { m_pictures = pictures; }
    bool connected() const { return m_orders && m_pictures; }
    // However the main screen's detail panel closes, the line editor in it closes too, with
    // its work mode.
    void onDetailPanelShownChanged();

signals:
    void currentImageNoChanged();
    void loadingChanged();

private:
    void probePictures();
    void showPictures();
    void setLoading(bool loading);
    void showCartState();
    void deleteStock();
    static bool refused(bool permission);
    bool m_loading = false;
    int m_opening = 0;
    StockOrders& orders() const;
    StockPictures& pictures() const;
    StockOrders* m_orders = nullptr;
    StockPictures* m_pictures = nullptr;
};
