#pragma once

#include "RowTaps.h"
#include "core/Records.h"
#include "ui/ScrollList.h"

#include <QObject>

class SelectTypeDSMgr;

// A value of the pick list: tapping it hands the value to the screen that asked.
struct INSelectTypeItem {
    ProductTypeInfo value;

    void onbtnSelectClick() const;
};

// The pick list's rows, one value each, in answer order.
class SelectTypeScrollMain : public QObject {
    Q_OBJECT
public:
    explicit SelectTypeScrollMain(SelectTypeDSMgr* data);

    ScrollList* list;

    void ShowData();
    void Clear();
    QVariantMap rowAt(int row) const;

private:
    void onRowActivated(int row, const QString& action);
    SelectTypeDSMgr* m_data;
    RowTaps m_taps;
};
