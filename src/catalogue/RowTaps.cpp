/*
 * Turns the action strings of list rows into single-tap answers, keeping a click counter for each
 * row number, made on first use.
 */
#include "RowTaps.h"

#include "core/Consts.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

bool RowTaps::singleTap(int row, const QString& action, int* cell) {
    if (row < 0)
        return false;
    if (action == u"press"_s) {
        m_rows[row].press();
        return false;
    }
    const QStringList parts = action.split(u':');
    if (parts.size() != 3 || parts[0] != u"tap"_s)
        return false;
    bool cellOk = false;
    bool countOk = false;
    const int tapped = parts[1].toInt(&cellOk);
    const int count = parts[2].toInt(&countOk);
    if (!cellOk || !countOk || tapped < 0 || count < 1)
        return false;
    // The verdict is read from the shared Consts::click_check, so it has to be checked straight
    // after the count.
    m_rows[row].click(count);
    if (Consts::click_check != MouseClickCheck::OneClick)
        return false;
    *cell = tapped;
    return true;
}
