#pragma once

#include "wizard/grid/GridControl.h"

#include <QHeaderView>
#include <QTest>

namespace ambrel::testing {

// Clicks a grid cell as the user does; row 0 clicks the column caption.
inline void clickGridCell(GridControl& grid, int row, int col) {
    if (row == 0) {
        QHeaderView* header = grid.horizontalHeader();
        const QPoint at(header->sectionViewportPosition(col) + header->sectionSize(col) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        return;
    }
    const QRect cell = grid.visualItemRect(grid.item(row - 1, col));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace ambrel::testing
