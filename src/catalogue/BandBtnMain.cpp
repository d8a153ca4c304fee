/*
 * Shows the brands as a grid inside a scrolling list and turns a tap on a cell into a catalogue
 * search for that brand. ShowData sets the row count, the list then asks rowAt for each row's
 * cells, and onRowActivated maps a tap back to the same brand index. Both directions use row *
 * Columns + column, so they must change together.
 */
#include "BandBtnMain.h"

#include "BandBtnDSMgr.h"
#include "INDSMgr.h"
#include "core/Consts.h"
#include "ui/Controls.h"

using namespace Qt::Literals::StringLiterals;

namespace {
QString pictureSource(const QString& name) {
    Picture picture;
    picture.showCached(u"band/"_s, name);
    return picture.source();
}
} // namespace

// The brand filter knows a brand by its picture name; a brand without one has nothing to show.
void BandBtnItem::onbtnSelectClick() const {
    if (ImageName.trimmed().isEmpty())
        return;
    INDSMgr::Get().SearchBandBtnClick(ImageName);
}

BandBtnMain::BandBtnMain(BandBtnDSMgr* data)
    : QObject(data), list(new ScrollList(this)), m_data(data) {
    list->setObjectName(u"list"_s);
    list->setRowProvider([this](int row) { return rowAt(row); });
    connect(list, &ScrollList::rowActivated, this, &BandBtnMain::onRowActivated);
}

void BandBtnMain::ShowData() {
    // The row count is rounded up: seven brands give (7 + 2) / 3 = 3 rows, and the last row shows
    // one cell.
    list->reset(rowCount(m_data->TotalItemCount()));
}

QVariantMap BandBtnMain::rowAt(int row) const {
    QVariantList cells;
    for (int column = 0; column < Columns; ++column) {
        const BandInfo* band = m_data->GetItemDataByIndex(row * Columns + column);
        // A null brand marks a cell past the last one. It is still appended, so every row has
        // three cells.
        if (!band) {
            cells.append(QVariantMap{{u"shown"_s, false}});
            continue;
        }
        const bool hasPicture = !band->ImageName.trimmed().isEmpty();
        cells.append(
            QVariantMap{{u"shown"_s, true},
                        {u"band"_s, band->Band},
                        {u"imageName"_s, band->ImageName},
                        {u"source"_s, hasPicture ? pictureSource(band->ImageName) : QString()}});
    }
    return {{u"cells"_s, cells}};
}

void BandBtnMain::onRowActivated(int row, const QString& action) {
    int column = 0;
    // Anything singleTap does not accept ends here, before the search and the click reset.
    if (!m_taps.singleTap(row, action, &column) || column >= Columns)
        return;
    const BandInfo* band = m_data->GetItemDataByIndex(row * Columns + column);
    if (!band)
        return;
    BandBtnItem{band->Band, band->ImageName}.onbtnSelectClick();
    Consts::click_check = MouseClickCheck::ClickReset;
}
