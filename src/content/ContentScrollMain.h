#pragma once

#include "catalogue/RowTaps.h"
#include "ui/ScrollList.h"

#include <QObject>
#include <QVariantMap>
#include <functional>

// The recycled list of the content editors: a source's rows shown in lines of a fixed number of
// cells. Each cell of a line is a map with "shown" and, when shown, what the source fills in.
class ContentScrollMain : public QObject {
    Q_OBJECT
public:
    using RowCount = std::function<int()>;
    // The cell of source row `index`; false when there is no such row.
    using CellFiller = std::function<bool(int index, QVariantMap& cell)>;
    // A single tap on the cell of source row `index`.
    using CellTap = std::function<void(int index)>;

    ContentScrollMain(QObject* parent, int cellsPerLine, RowCount rows, CellFiller filler,
                      CellTap tap);

    ScrollList* list;
    const int cellsPerLine;

    static int lineCount(int rows, int cellsPerLine) {
        return rows <= 0 ? 0 : (rows + cellsPerLine - 1) / cellsPerLine;
    }
    void ShowData();
    void clearView() { list->setCount(0); }
    void OnJumpBtnClicked() { list->scrollTo(0); }
    QVariantMap lineAt(int line) const;

private:
    void onRowActivated(int line, const QString& action);
    RowCount m_rows;
    CellFiller m_filler;
    CellTap m_tap;
    RowTaps m_taps;
    bool m_started = false;
};
