/*
 * Classifies taps on a row into the shared Consts::click_check, and works out grid cell sizes from
 * the area, child count, spacing and margins.
 */
#include "ScreenBehaviours.h"

#include "Consts.h"
#include "Scheduler.h"

#include <algorithm>

void ClickCountDetecter::press() {
    const double now = Scheduler::instance().now();
    if (clicked == 0) {
        clicked = 1;
        clicktime = now;
        Consts::click_check = MouseClickCheck::OneClick;
        return;
    }
    // The second tap ends the pair either way: taps at 10.0 and 11.2 make a double click, taps at
    // 10.0 and 12.0 a reset, and the next tap counts as a first one.
    Consts::click_check = now - clicktime <= DoubleTapSeconds ? MouseClickCheck::DoubleClick
                                                              : MouseClickCheck::ClickReset;
    clicked = 0;
}

void ClickCountDetecter::click(int clickCount) {
    if (clickCount >= 3)
        Consts::click_check = MouseClickCheck::MultiClick;
    else if (clickCount == 2)
        Consts::click_check = MouseClickCheck::DoubleClick;
    else if (clickCount == 1)
        Consts::click_check = MouseClickCheck::OneClick;
}

namespace {
// Rounds up, so 7 children in rows of 3 need (7 + 2) / 3 = 3 rows.
int divideUp(int count, int by) {
    return (count + by - 1) / by;
}
} // namespace

int MyAutoGridLayout::columns() const {
    if (m_IsColumn)
        return std::max(1, m_Column);
    return std::max(1, divideUp(m_childCount, std::max(1, m_Row)));
}

int MyAutoGridLayout::rows() const {
    if (!m_IsColumn)
        return std::max(1, m_Row);
    return std::max(1, divideUp(m_childCount, std::max(1, m_Column)));
}

double MyAutoGridLayout::cellWidth() const {
    const int count = columns();
    // Width 320, 3 columns, spacing 10 and margins 15 give (320 - 20 - 30) / 3 = 90.
    return (m_width - (count - 1) * m_spacing - 2 * m_margins) / count;
}

double MyAutoGridLayout::cellHeight() const {
    const int count = rows();
    return (m_height - (count - 1) * m_spacing - 2 * m_margins) / count;
}
