#pragma once

#include "core/Consts.h"
#include "core/Records.h"
#include "core/Registry.h"
#include "core/RequestFrame.h"
#include "core/Scheduler.h"
#include "ui/Controls.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <functional>
#include <optional>

// The stock catalogue's data: what was loaded, the window the layouts show, the header.
class INDSMgr : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(INDSMgr)

    SOLK_CONTROL(Label, m_LoginUserText)
    SOLK_CONTROL(Picture, LogoImage)
    SOLK_CONTROL(Label, LaTelNo)
    SOLK_CONTROL(Label, TodayDate)
    SOLK_CONTROL(Label, mImgCarText)
    SOLK_CONTROL(Label, TxtLoading)
    Q_PROPERTY(double contentTop READ contentTop NOTIFY contentTopChanged)

public:
    static constexpr int ThreeColumnWindow = 21;

    INDSMgr();

    // The five layout panels, owned by the main screen.
    Panel* m_LinePicView;
    Panel* m_LineView;
    Panel* m_TwoView;
    Panel* m_ThreeView;
    Panel* m_DetailView;

    QList<ProductInfo> INRec;
    QList<ProductInfo> mItemDataList;
    int mTotalDataCount = 20000;
    int mLoadMoreCount = 20;
    double mDataLoadLeftTime = 0;
    bool mIsWaitLoadingMoreData = false;
    std::function<void()> mOnLoadMoreFinished;
    QList<ProductTypeInfo> ProductTypeRec;

    void Init();
    // False when the request failed; the catalogue then shows what it showed.
    bool InitbyAnySearch(const QString& value, const QString& method, const QString& field);
    void InitbyNumberFind(const QString& number);
    void SearchBandBtnClick(const QString& imageName);
    void SelectedPromoteStock(int number);
    void GetTypeArray();
    // The sub-types of a group; nothing when the request failed.
    std::optional<QList<ProductTypeInfo>> SubTypeArray(int group);
    const ProductTypeInfo* GetProductInfobySelectedRec() const;
    ProductTypeInfo* GetProductTypeByIndex(int index);
    int TotalTypeCount() const { return static_cast<int>(ProductTypeRec.size()); }
    void HTTPDeleteStock(const QString& number);
    void OnShowData();
    void onClearData();
    // Row index 1 is the first record of the window; 0 and indexes past the window give nothing.
    const ProductInfo* GetItemDataByIndex(int index) const;
    int TotalItemCount() const { return static_cast<int>(mItemDataList.size()); }
    void RequestLoadMoreDataList(int count, std::function<void()> finished);
    void setCartImageCount();
    void updateCarCount(int count);
    void SetItemPageHeight();
    double contentTop() const { return m_contentTop; }

    // Reads a stock answer's records; nothing when the array is missing or empty.
    static QList<ProductInfo> readStock(const QString& answer, const QString& vendor);
    // The same straight from the reply's bytes, with one text per distinct brand, unit,
    // colour, packing, level and type.
    static QList<ProductInfo> readStockBytes(QByteArrayView answer, const QString& vendor);
    // The same through a QJsonDocument: the reading rules in their plainest form, and the
    // reader of answers that the byte reader leaves to it.
    static QList<ProductInfo> readStockDocument(const QString& answer, const QString& vendor);
    // readStockBytes on a worker thread; the screen paints but takes no input meanwhile.
    static QList<ProductInfo> readStockAway(QByteArray answer, const QString& vendor);
    // Frees records on a worker thread.
    static void releaseAway(QList<ProductInfo> records);
    static ProductInfo readStockRecord(const QJsonObject& object, const QString& vendor);
    static QList<ProductTypeInfo> readTypes(const QString& answer);
    static QList<ProductTypeInfo> readSubTypes(const QString& answer, int group);
    FinishedRequest GetRequest(const QString& command, const Form& form);

    // The catalogue's back-key step, after the main screen's own.
    void onEscapeKey(bool catalogueShown);
    // The next salesman starts without the last one's telephone and types.
    void resetSalesmanState();

signals:
    void windowChanged();
    void typesLoaded();
    void contentTopChanged();
    // Each layout redraws itself when the catalogue asks the active one to.
    void showLayout(StockStatus layout);
    void clearLayout(StockStatus layout);
    // Asks the invoice store for the cart's line count.
    void cartCountRequested();
    void stockDetailRequested(const ProductInfo& item);

private:
    // With `clearFirst`, the shown layout is emptied just before records that replace it.
    void DoRefreshDataSource(QByteArray answer, bool clearFirst = false);
    void refreshWindow();
    bool threeColumnsActive() const { return m_ThreeView->shown(); }
    void runLoadMore();
    void countDown(double dt);
    void loadInTask(const QString& command, const Form& form, bool emptyAnswerMessage);
    Scheduler::Handle m_frame;
    double m_contentTop = 0;
};
