/*
 * Maps the pages' row numbering onto a QTableWidget: row 0 is the horizontal header item and row r
 * of 1 or more is table row r-1, with every helper checking bounds against rows() and cols().
 * Items are created on demand by ensureItem, so an untouched cell reads as empty text with the
 * grid background. Clicks on cells and on captions both go through clickCell, which moves the
 * grid's own cursor before gridClicked fires. A data cell's alignment follows its text on each
 * setCellText unless AlwaysLeftRole pins it left, and sortRows moves whole items so colours and
 * pins go with them.
 */
#include "GridControl.h"

#include "GenericOrder.h"
#include "Twips.h"
#include "platform/qt/Cp1252.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyleOptionHeader>

#include <algorithm>
#include <vector>

namespace ambrel {

namespace {

// Marks a cell that a page left-aligned, whatever its text.
constexpr int AlwaysLeftRole = Qt::UserRole + 1;

// Numbers go right and everything else goes left, both centred vertically; empty text does not
// read as a number, so a blank cell is left-aligned.
Qt::Alignment generalAlignment(const std::string& text) {
    return (readsAsNumber(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

} // namespace

GridControl::GridControl(QWidget* parent)
    : QTableWidget(parent) {
    // The table never selects or edits by itself: the cursor lives in cursorRow_ and cursorCol_,
    // and editing happens outside the table.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Per-item scrolling makes the vertical scroll bar count rows, which setTopRow relies on when
    // it sets the value to row - 1.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setFocusPolicy(Qt::StrongFocus);
    verticalHeader()->hide();
    // A zero minimum lets setRowHeightTwips make a row thinner than the style's default, down to a
    // one-twip row.
    verticalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // A click on a caption takes the focus like a click on a cell, so an open
    // editor commits before the header click is handled.
    horizontalHeader()->setFocusPolicy(Qt::ClickFocus);
    // With the table as the header's focus proxy, a caption click hands the focus to the table
    // itself.
    horizontalHeader()->setFocusProxy(this);
    // Table row 0 is grid row 1, so the table row is shifted by one; a caption click always lands
    // on grid row 0.
    connect(this, &QTableWidget::cellClicked, this,
            [this](int tableRow, int col) { clickCell(tableRow + 1, col); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int col) { clickCell(0, col); });
}

void GridControl::clickCell(int row, int col) {
    setCursor(row, col);
    emit gridClicked();
}

QTableWidgetItem* GridControl::itemAt(int row, int col) const {
    if (col < 0 || col >= cols() || row < 0 || row >= rows())
        return nullptr;
    // E.g. (0, 2) is the caption of column 2 and (3, 2) is table item (2, 2); this can be null
    // inside the bounds when the cell was never set.
    return row == 0 ? horizontalHeaderItem(col) : item(row - 1, col);
}

QTableWidgetItem* GridControl::ensureItem(int row, int col) {
    if (col < 0 || col >= cols() || row < 0 || row >= rows())
        return nullptr;
    if (QTableWidgetItem* existing = itemAt(row, col))
        return existing;
    auto* created = new QTableWidgetItem;
    if (row == 0) {
        setHorizontalHeaderItem(col, created);
    } else {
        // A new data cell starts aligned for empty text and painted with background_, so
        // cellBackground reads the same before and after the item exists.
        created->setTextAlignment(generalAlignment({}));
        created->setBackground(background_);
        setItem(row - 1, col, created);
    }
    return created;
}

std::string GridControl::cellText(int row, int col) const {
    const QTableWidgetItem* cell = itemAt(row, col);
    return cell ? fromQString(cell->text()) : std::string();
}

void GridControl::setCellText(int row, int col, const std::string& text) {
    QTableWidgetItem* cell = ensureItem(row, col);
    if (!cell)
        return;
    cell->setText(toQString(text));
    // Header cells keep the header's centred alignment, and pinned cells stay left whatever text
    // they get.
    if (row > 0 && !cell->data(AlwaysLeftRole).toBool())
        cell->setTextAlignment(generalAlignment(text));
}

void GridControl::addRow(const std::string& cells) {
    // The new row's grid index equals rows() taken before the insert: with a header and two rows,
    // rows() is 3 and the new row becomes grid row 3.
    const int row = rows();
    insertRow(rowCount());
    std::size_t start = 0;
    for (int col = 0; col < cols(); ++col) {
        // Tracing "a\tb" over three columns: column 0 gets "a" and start becomes 2; column 1 gets
        // "b", no tab follows, so start becomes size + 1 = 4; column 2 then sees start past the
        // end and gets empty text.
        const std::size_t tab = start <= cells.size() ? cells.find('\t', start) : std::string::npos;
        std::string part;
        if (start <= cells.size())
            part = cells.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        setCellText(row, col, part);
        start = tab == std::string::npos ? cells.size() + 1 : tab + 1;
    }
}

void GridControl::removeGridRow(int row) {
    if (row >= 1 && row < rows())
        removeRow(row - 1);
}

void GridControl::swapRowTexts(int a, int b) {
    for (int col = 0; col < cols(); ++col) {
        const std::string text = cellText(a, col);
        setCellText(a, col, cellText(b, col));
        setCellText(b, col, text);
    }
}

void GridControl::setCursor(int row, int col) {
    // Moving the cursor collapses the selection onto it; setSelectionEnd alone can widen it
    // afterwards.
    cursorRow_ = selectionEndRow_ = row;
    cursorCol_ = selectionEndCol_ = col;
}

void GridControl::setSelectionEnd(int row, int col) {
    selectionEndRow_ = row;
    selectionEndCol_ = col;
}

void GridControl::setColWidthTwips(int col, int twips) {
    setColumnWidth(col, twipsToPixels(twips));
}

void GridControl::widenToCaption(int col) {
    const QTableWidgetItem* caption = itemAt(0, col);
    if (!caption)
        return;
    QStyleOptionHeader option;
    option.initFrom(horizontalHeader());
    // The header font is used explicitly, since setHeaderFont may make it differ from the widget's
    // own font.
    option.fontMetrics = QFontMetrics(horizontalHeader()->font());
    option.text = caption->text();
    option.section = col;
    const int needed =
        style()
            ->sizeFromContents(QStyle::CT_HeaderSection, &option,
                               QSize(option.fontMetrics.horizontalAdvance(option.text), 0), this)
            .width();
    // A column is only ever widened here, so a page's width stays the minimum.
    if (columnWidth(col) < needed)
        setColumnWidth(col, needed);
}

void GridControl::setRowHeightTwips(int row, int twips) {
    if (row >= 1 && row < rows())
        setRowHeight(row - 1, twipsToPixels(twips));
}

void GridControl::setBackground(const QColor& colour) {
    background_ = colour;
    QPalette colours = palette();
    colours.setColor(QPalette::Base, colour);
    colours.setColor(QPalette::Window, colour);
    setPalette(colours);
}

void GridControl::paintBlock(int r1, int c1, int r2, int c2, const QColor& colour) {
    // Clamping to row 1 keeps the header unpainted, and the loop bounds keep ensureItem inside the
    // grid, so it never returns null here.
    for (int row = std::max(r1, 1); row <= r2 && row < rows(); ++row)
        for (int col = std::max(c1, 0); col <= c2 && col < cols(); ++col)
            ensureItem(row, col)->setBackground(colour);
}

QColor GridControl::cellBackground(int row, int col) const {
    const QTableWidgetItem* cell = itemAt(row, col);
    return cell ? cell->background().color() : background_;
}

void GridControl::setLeftAligned(int row, int col) {
    if (QTableWidgetItem* cell = ensureItem(row, col)) {
        cell->setData(AlwaysLeftRole, true);
        cell->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

bool GridControl::isLeftAligned(int row, int col) const {
    const QTableWidgetItem* cell = itemAt(row, col);
    // True for any cell aligned left, which includes unpinned text cells; a cell with no item
    // reads as not left-aligned.
    return cell && (cell->textAlignment() & Qt::AlignLeft);
}

void GridControl::setHeaderFont(const QFont& font) {
    horizontalHeader()->setFont(font);
}

void GridControl::sortRows(int first, int last, int keyFirst, int keyLast) {
    first = std::max(first, 1);
    last = std::min(last, rows() - 1);
    keyFirst = std::max(keyFirst, 0);
    keyLast = std::min(keyLast, cols() - 1);
    // Fewer than two data rows in range leaves nothing to sort.
    if (first >= last)
        return;
    // Whole items move, so each cell keeps its alignment and colour.
    std::vector<std::vector<QTableWidgetItem*>> taken;
    for (int row = first; row <= last; ++row) {
        std::vector<QTableWidgetItem*> cells;
        for (int col = 0; col < cols(); ++col)
            cells.push_back(takeItem(row - 1, col));
        taken.push_back(std::move(cells));
    }
    auto text = [](const QTableWidgetItem* cell) {
        return cell ? fromQString(cell->text()) : std::string();
    };
    std::stable_sort(taken.begin(), taken.end(), [&](const auto& a, const auto& b) {
        for (int key = keyFirst; key <= keyLast; ++key) {
            const int order = compareGeneric(text(a[key]), text(b[key]));
            if (order != 0)
                return order < 0;
        }
        // Rows equal on every key compare false both ways, so stable_sort keeps them in their old
        // order.
        return false;
    });
    for (int row = first; row <= last; ++row)
        for (int col = 0; col < cols(); ++col)
            setItem(row - 1, col, taken[row - first][col]);
}

int GridControl::topRow() const {
    const int tableRow = rowAt(0);
    // rowAt(0) is -1 when the table has no rows or none at the top edge, which reads as row 1.
    return tableRow < 0 ? 1 : tableRow + 1;
}

void GridControl::setTopRow(int row) {
    if (row < 1 || row >= rows())
        return;
    // Rows appended since the last layout are not in the scroll range yet.
    updateGeometries();
    // With per-item scrolling, a scroll value of row - 1 puts that grid row at the top.
    verticalScrollBar()->setValue(row - 1);
}

bool GridControl::isRowVisible(int row) const {
    if (row < 1 || row >= rows())
        return false;
    const int top = rowViewportPosition(row - 1);
    // Visible means wholly inside the viewport; a row cut off at the bottom edge counts as not
    // visible.
    return top >= 0 && top + rowHeight(row - 1) <= viewport()->height();
}

QRect GridControl::cellRect(int row, int col) const {
    // The viewport is offset inside the widget by the header and the frame, so rows add its
    // origin; row 0 takes the header's own geometry instead.
    const QPoint origin = viewport()->geometry().topLeft();
    const int left = columnViewportPosition(col) + origin.x();
    if (row == 0)
        return {left, horizontalHeader()->geometry().top(), columnWidth(col),
                horizontalHeader()->height()};
    return {left, rowViewportPosition(row - 1) + origin.y(), columnWidth(col), rowHeight(row - 1)};
}

} // namespace ambrel
