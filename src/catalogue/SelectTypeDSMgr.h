#pragma once

#include "core/Consts.h"
#include "core/Records.h"
#include "core/Registry.h"
#include "ui/Controls.h"
#include "ui/ScrollList.h"

#include <QList>
#include <QObject>

class SelectTypeScrollMain;
struct FinishedRequest;

// The shared pick list: the values in use of one field, fetched from the server; the value
// tapped goes to the screen named by the pick purpose.
class SelectTypeDSMgr : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(SelectTypeDSMgr)
    SOLK_CONTROL(Label, TxTitle)
    SOLK_CONTROL(Button, BtnCancel)
    Q_PROPERTY(ScrollList* list READ list CONSTANT)
public:
    static constexpr int StockNumberWindow = 20000;

    SelectTypeDSMgr();

    QList<ProductTypeInfo> ProductTypeRec;
    QList<ProductTypeInfo> mItemDataList;
    int mTotalDataCount = 500;

    // What a pick of `kind` asks the server for, given the pick purpose.
    struct Source {
        QString command;
        QString titleId;
        QString array;
    };
    static Source sourceFor(ProductTypeCheck purpose, const QString& kind);
    // The values of an answer, blank ones left out.
    static QList<ProductTypeInfo> readValues(const QString& answer, ProductTypeCheck purpose,
                                             const QString& kind);

    void GetTypeClick(const QString& kind);
    void onbtnCancelClick();
    // The window's value at a row from 0; nothing outside the window.
    const ProductTypeInfo* GetItemDataByIndex(int index) const;
    int TotalItemCount() const { return static_cast<int>(mItemDataList.size()); }
    ScrollList* list() const;

    void onEscapeKey(bool catalogueShown);
    // A pick list of the last salesman, or its answer still on the way, is dropped.
    void resetSalesmanState();

private:
    void DoRefreshDataSource(const FinishedRequest& request, ProductTypeCheck purpose,
                             const QString& kind, const QString& array);
    SelectTypeScrollMain* m_main;
    // Only the answer of the latest pick is shown.
    int m_pick = 0;
};
