#pragma once

#include "core/Consts.h"
#include "core/Registry.h"
#include "ui/Controls.h"
#include "ui/ScrollList.h"

#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What sets one catalogue layout apart from the others.
struct LayoutTraits {
    StockStatus status;
    int perRow;
    bool picture;
    // The record fields the item view shows, beyond number, quantity, unit, name and price.
    QStringList extraTexts;
    QString itemDesign;
};

// One catalogue layout over the recycled scroll list. The five layouts are this class with
// different traits.
class INScrollFamily : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(CatalogueLayout)
    QML_UNCREATABLE("one per layout")
    Q_PROPERTY(ScrollList* mLoopListView MEMBER mLoopListView CONSTANT)
    Q_PROPERTY(Panel* panel MEMBER m_panel CONSTANT)
    Q_PROPERTY(int perRow READ perRow CONSTANT)
public:
    static constexpr double TipPull = 200;
    static inline const QString ReleaseText = QStringLiteral("Release to Load More");
    static inline const QString LoadingText = QStringLiteral("Loading ...");

    INScrollFamily(const LayoutTraits& traits, Panel* panel);

    ScrollList* mLoopListView;
    bool isListViewInited = false;
    int mListItemTotalCount = 0;
    LoadingTipStatus mLoadingTipStatus = LoadingTipStatus::None;
    double mLoadingTipItemHeight = TipPull;
    int mLoadMoreCount = 21;
    int mRowCount;

    const LayoutTraits& traits() const { return m_traits; }
    int perRow() const { return m_traits.perRow; }
    // Item rows for the window shown: one per item, or one per R items in a grid.
    int itemRows() const;

    void ShowData();
    void clearView();
    void OnJumpBtnClicked();
    // The catalogue's requests; each layout acts on those for itself, or when shown.
    void onShowLayout(StockStatus status);
    void onClearLayout(StockStatus status);
    void onScrollToFirst();
    QVariantMap OnGetItemByIndex(int index) const;
    void OnBeginDrag() {}
    void OnDraging(double pull);
    void OnEndDrag();
    void OnDataSourceLoadMoreFinished();

    // The texts and values an item view holds for a window item (index from 1).
    QVariantMap itemView(int windowIndex) const;
    // A fresh record built back from an item view, as the detail panel receives it.
    static ProductInfo recordFromView(const QVariantMap& view);
    Q_INVOKABLE void onbtnSelectClick(int windowIndex);

private:
    QVariantMap tipRow() const;
    void setTip(LoadingTipStatus status);

    LayoutTraits m_traits;
    Panel* m_panel;
};

#define SOLK_CATALOGUE_LAYOUT(Class)                                                               \
    class Class : public INScrollFamily {                                                          \
        Q_OBJECT                                                                                   \
        SOLK_SHARED_INSTANCE(Class)                                                                \
    public:                                                                                        \
        Class();                                                                                   \
    };

SOLK_CATALOGUE_LAYOUT(INScrollListPic)
SOLK_CATALOGUE_LAYOUT(INScrollList)
SOLK_CATALOGUE_LAYOUT(INScrollTwo)
SOLK_CATALOGUE_LAYOUT(INScrollThree)
SOLK_CATALOGUE_LAYOUT(INScrollDetail)
