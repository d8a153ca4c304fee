/*
 * Lays a source's rows out as list lines of cellsPerLine cells: ShowData sets the line count, the
 * list asks lineAt for a line's cells, and a tap returns through onRowActivated as a source index.
 */
#include "ContentScrollMain.h"

#include "core/Consts.h"

using namespace Qt::Literals::StringLiterals;

ContentScrollMain::ContentScrollMain(QObject* parent, int cellsPerLine, RowCount rows,
                                     CellFiller filler, CellTap tap)
    : QObject(parent), list(new ScrollList(this)), cellsPerLine(cellsPerLine),
      m_rows(std::move(rows)), m_filler(std::move(filler)), m_tap(std::move(tap)) {
    list->setRowProvider([this](int line) { return lineAt(line); });
    connect(list, &ScrollList::rowActivated, this, &ContentScrollMain::onRowActivated);
}

void ContentScrollMain::ShowData() {
    const int lines = lineCount(m_rows(), cellsPerLine);
    if (!m_started) {
        m_started = true;
        list->reset(lines);
        return;
    }
    list->setCount(lines);
    list->refresh();
}

QVariantMap ContentScrollMain::lineAt(int line) const {
    const int rows = m_rows();
    if (line < 0 || line * cellsPerLine >= rows)
        return {};
    QVariantList cells;
    for (int c = 0; c < cellsPerLine; ++c) {
        QVariantMap cell;
        const bool shown = m_filler(line * cellsPerLine + c, cell);
        cell.insert(u"shown"_s, shown);
        cells.append(cell);
    }
    return {{u"cells"_s, cells}};
}

void ContentScrollMain::onRowActivated(int line, const QString& action) {
    int cell = 0;
    if (!m_taps.singleTap(line, action, &cell) || cell < 0 || cell >= cellsPerLine)
        return;
    const int index = line * cellsPerLine + cell;
    // The last line may be partly filled: in that example a tap on its cell 2 means row 8, which
    // is dropped.
    if (index >= m_rows())
        return;
    m_tap(index);
}
