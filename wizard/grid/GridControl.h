#pragma once

#include <QColor>
#include <QRect>
#include <QTableWidget>

#include <string>

namespace ambrel {

// A display-only grid with the operations the property pages need, counted
// the way the pages count: row 0 is the fixed header row (the table's
// horizontal header), rows 1 and up are the table's rows. The cursor cell and
// the selection are the grid's own state: a click moves the cursor and then
// raises gridClicked; nothing else is drawn as selected.
class GridControl : public QTableWidget {
    Q_OBJECT
public:
    explicit GridControl(QWidget* parent = nullptr);

    // Rows including the header row.
    int rows() const { return rowCount() + 1; }
    int cols() const { return columnCount(); }
    void setCols(int n) { setColumnCount(n); }
    // Keeps the header row and drops every other row.
    void removeAllRowsButHeader() { setRowCount(0); }

    std::string cellText(int row, int col) const;
    void setCellText(int row, int col, const std::string& text);

    // Appends a row whose cells are the tab-separated parts of cells.
    void addRow(const std::string& cells);
    void removeGridRow(int row);
    void swapRowTexts(int a, int b);

    int cursorRow() const { return cursorRow_; }
    int cursorCol() const { return cursorCol_; }
    int selectionEndRow() const { return selectionEndRow_; }
    int selectionEndCol() const { return selectionEndCol_; }
    // Moves the cursor; the selection collapses onto it.
    void setCursor(int row, int col);
    void setSelectionEnd(int row, int col);

    void setColWidthTwips(int col, int twips);
    // Widens a column whose caption does not fit in the header font.
    void widenToCaption(int col);
    void setRowHeightTwips(int row, int twips);
    void setBackground(const QColor& colour);
    QColor background() const { return background_; }
    // Paints the cells of the rows r1..r2 and columns c1..c2.
    void paintBlock(int r1, int c1, int r2, int c2, const QColor& colour);
    QColor cellBackground(int row, int col) const;
    // Cells align as they read, text left and numbers right, unless a page
    // left-aligns them for good.
    void setLeftAligned(int row, int col);
    bool isLeftAligned(int row, int col) const;
    void setHeaderFont(const QFont& font);

    // Drawing is suspended while a grid is rebuilt, so it is drawn once.
    void suspendDrawing() { setUpdatesEnabled(false); }
    void resumeDrawing() { setUpdatesEnabled(true); }

    // Sorts rows first..last ascending by the columns keyFirst..keyLast,
    // left to right, in the generic order (numbers by value). Stable.
    void sortRows(int first, int last, int keyFirst, int keyLast);

    int topRow() const;
    void setTopRow(int row);
    bool isRowVisible(int row) const;
    // The cell's rectangle in the grid widget's own coordinates.
    QRect cellRect(int row, int col) const;

signals:
    // The user clicked a cell (row 0: a header caption); the cursor is on it.
    void gridClicked();

private:
    QTableWidgetItem* itemAt(int row, int col) const;
    QTableWidgetItem* ensureItem(int row, int col);
    void clickCell(int row, int col);

    QColor background_{Qt::white};
    int cursorRow_ = 0;
    int cursorCol_ = 0;
    int selectionEndRow_ = 0;
    int selectionEndCol_ = 0;
};

} // namespace ambrel
