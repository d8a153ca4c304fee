#pragma once

#include "RowTaps.h"
#include "ui/ScrollList.h"

#include <QObject>
#include <QVariantMap>

class BandBtnDSMgr;

// A brand cell of the grid: tapping it shows that brand's stock.
struct BandBtnItem {
    QString Band;
    QString ImageName;

    void onbtnSelectClick() const;
};

// The brand grid: three brands per row, the cells past the last brand hidden.
class BandBtnMain : public QObject {
    Q_OBJECT
public:
    static constexpr int Columns = 3;

    explicit BandBtnMain(BandBtnDSMgr* data);

    ScrollList* list;

    void ShowData();
    static int rowCount(int brands) { return (brands + Columns - 1) / Columns; }
    // The row's three cells: whether each is shown, its brand, picture name and image source.
    QVariantMap rowAt(int row) const;

private:
    void onRowActivated(int row, const QString& action);
    BandBtnDSMgr* m_data;
    RowTaps m_taps;
};
