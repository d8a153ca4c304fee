#pragma once

#include "core/ScreenBehaviours.h"

#include <QHash>
#include <QString>

// The taps on the rows of a list, as the screen reports them through the list's activate():
// "press" when a finger goes down on a row, "tap:<cell>:<count>" when the press completes as a
// tap on a cell of that row after `count` quick taps.
class RowTaps {
public:
    // Counts the action on its row; true when it completes a single tap, with the cell tapped.
    bool singleTap(int row, const QString& action, int* cell);

private:
    QHash<int, ClickCountDetecter> m_rows;
};
