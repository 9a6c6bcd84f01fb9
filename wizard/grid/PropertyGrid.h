#pragma once

#include "GridColumn.h"
#include "GridControl.h"

#include <QColor>
#include <QObject>

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QWidget;

namespace ambrel {

// The object names of a grid and its two editors, as the page's controls are named.
struct PropertyGridNames {
    QString grid;
    QString textEditor;
    QString listEditor;
};

// A property sheet edited in place: each data row is one marker or field, each
// column one property. The grid only displays; a click opens a text editor or a
// list editor over the cell, which writes back into it. Rows: 0 header,
// 1 an invisible separator (also "no current row"), data from 2.
//
// How a page plugs in: create it with the frame as parent, its names, its
// column table and colours; place grid() inside the frame; set newItem to make
// one item with the page's defaults and appendRow it; connect the page's New,
// Copy, Delete, Up and Down buttons to newRow(), copyRow(), deleteRow(),
// moveUp() and moveDown(); build the grid with fill() from the model and read
// it back with dataRows() when the page is left. The hooks rowSelected,
// beforeClick and beforeEditorOpens carry a page's extra steps.
class PropertyGrid : public QObject {
    Q_OBJECT
public:
    PropertyGrid(QWidget* parent, const PropertyGridNames& names, std::vector<GridColumn> columns,
                 const QColor& background);

    static constexpr int HeaderRow = 0;
    static constexpr int SeparatorRow = 1;
    static constexpr int FirstDataRow = 2;
    static const QColor Highlight;

    GridControl* grid() const { return grid_; }
    QLineEdit* textEditor() const { return textEditor_; }
    QComboBox* listEditor() const { return listEditor_; }
    GridColumn& column(int col) { return columns_[col]; }
    int columnCount() const { return static_cast<int>(columns_.size()); }

    int currentRow() const { return currentRow_; }
    int currentColumn() const { return currentColumn_; }
    bool hasCurrentRow() const { return currentRow_ >= FirstDataRow; }
    int dataRowCount() const { return grid_->rows() - FirstDataRow; }
    std::string cellText(int row, int col) const { return grid_->cellText(row, col); }
    void setCellText(int row, int col, const std::string& text) {
        grid_->setCellText(row, col, text);
    }

    // Rebuilds the grid: header, separator, one row per item (cells in column
    // order, display form); then the first data row is current, or none.
    // gridSpecific runs after the rows are in, before the first row is selected.
    void fill(const std::vector<std::vector<std::string>>& items,
              const std::function<void()>& gridSpecific = {});
    // Appends one item as a row and makes it current.
    void appendRow(const std::vector<std::string>& cells);
    // The cells of every data row, top to bottom.
    std::vector<std::vector<std::string>> dataRows() const;

    void selectRow(int row, int col);

    // A page's additions: after a row was made current (row < 2: none)...
    std::function<void(int row)> rowSelected;
    // ...before any click is handled (with the clicked column)...
    std::function<void(int col)> beforeClick;
    // ...and before the editor opens over a data cell.
    std::function<void(int row, int col)> beforeEditorOpens;
    // New: makes an item with the page's defaults and appends it.
    std::function<void()> newItem;

public slots:
    void handleClick();
    void newRow();
    void copyRow();
    void deleteRow();
    void moveUp();
    void moveDown();
    // Writes an open text editor back into its cell and hides it.
    void commitTextEditor();
    void closeListEditor();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void openListEditor(int row, int col);
    void openTextEditor(int row, int col);
    void listEditorChanged(const QString& text);
    void sortByHeader(int col);
    void moveCurrentRow(int step);

    GridControl* grid_;
    QLineEdit* textEditor_;
    QComboBox* listEditor_;
    std::vector<GridColumn> columns_;
    int currentRow_ = SeparatorRow;
    int currentColumn_ = 0;
    bool fillingListEditor_ = false;
    bool handlingListChange_ = false;
};

} // namespace ambrel
