#pragma once

#include <QLineEdit>
#include <QTest>

namespace ambrel::testing {

// The point just right of the left edge of the character cell at a 0-based
// position in a viewer line box.
inline QPoint cellEdge(QLineEdit& box, int position) {
    const int y = box.height() / 2;
    int x = 0;
    while (x < box.width() && box.cursorPositionAt({x, y}) < position)
        ++x;
    return {x + 1, y};
}

// Presses on the first column and releases after the last one (1-based, as
// the ruler counts), moving over the text as a user drags.
inline void dragOver(QLineEdit& box, int firstColumn, int lastColumn) {
    const QPoint from = cellEdge(box, firstColumn - 1);
    const QPoint to = cellEdge(box, lastColumn);
    QTest::mousePress(&box, Qt::LeftButton, {}, from);
    QTest::mouseMove(&box, (from + to) / 2);
    QTest::mouseMove(&box, to);
    QTest::mouseRelease(&box, Qt::LeftButton, {}, to);
}

// Press, release, double click and release, as a real double click arrives.
inline void doubleClick(QWidget& widget, QPoint at) {
    QTest::mousePress(&widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(&widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, at);
}

} // namespace ambrel::testing
