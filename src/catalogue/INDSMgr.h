#pragma once

#include "core/Records.h"
#include "core/Registry.h"

#include <QList>
#include <QObject>

// The stock catalogue's data: what is loaded and shown in the catalogue layouts.
class INDSMgr : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(INDSMgr)
public:
    INDSMgr();

    QList<ProductInfo> mItemDataList;

    void Init();
    void onClearData();
    // The catalogue's back-key step, after the main screen's own.
    void onEscapeKey(bool catalogueShown);

signals:
    void dataChanged();
};
