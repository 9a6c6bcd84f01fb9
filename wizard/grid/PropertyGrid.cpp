/*
 * Pairs a GridControl with one line editor and one editable combo box, which are placed over the
 * clicked cell and configured by a table of GridColumn descriptions. fill rebuilds the header, a
 * thin separator row and the data rows. currentRow_ is the highlighted row: it is painted with
 * Highlight and repainted with the background when another row is selected, while the grid's own
 * cursor is restored after each selection. A click commits any open editor, then sorts on a
 * caption or opens the column's editor, and an editor commits when focus leaves for something
 * other than a popup. Row commands act on currentRow_ and reach the page through the newItem and
 * rowSelected callbacks.
 */
#include "PropertyGrid.h"

#include "Twips.h"
#include "platform/qt/Cp1252.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <QWidget>

#include <algorithm>
#include <cctype>

namespace ambrel {

const QColor PropertyGrid::Highlight{191, 255, 255};

namespace {

constexpr int SeparatorHeightTwips = 1;

// Joins {"1", "Record"} into "1\tRecord", the form GridControl::addRow splits back into columns.
std::string joinWithTabs(const std::vector<std::string>& cells) {
    std::string joined;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            joined += '\t';
        joined += cells[i];
    }
    return joined;
}

// Focus that leaves for a popup or another window does not end an edit. The
// first drop-down of a list moves the focus into the new popup a second time,
// for another reason, while the popup is already up.
bool endsEdit(const QEvent* event) {
    if (event->type() != QEvent::FocusOut)
        return false;
    const auto reason = static_cast<const QFocusEvent*>(event)->reason();
    // The reason is ActiveWindowFocusReason when the whole window loses activation, which leaves
    // the editor open over its cell.
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
           QApplication::activePopupWidget() == nullptr;
}

// Room for the widest of the list's items and the value, besides the arrow.
int listEditorWidthFor(const QComboBox& list, const QString& value) {
    int text = list.fontMetrics().horizontalAdvance(value);
    for (int i = 0; i < list.count(); ++i)
        text = std::max(text, list.fontMetrics().horizontalAdvance(list.itemText(i)));
    QStyleOptionComboBox option;
    option.initFrom(&list);
    option.editable = true;
    // One average character of slack is added, so that the widest item is not clipped at the
    // arrow.
    const QSize contents(text + list.fontMetrics().averageCharWidth(), list.height());
    return list.style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, &list).width();
}

QFont headerFont() {
    QFont font("MS Sans Serif", 8);
    font.setBold(true);
    return font;
}

} // namespace

PropertyGrid::PropertyGrid(QWidget* parent, const PropertyGridNames& names,
                           std::vector<GridColumn> columns, const QColor& background)
    : QObject(parent)
    , grid_(new GridControl(parent))
    , textEditor_(new QLineEdit(parent))
    , listEditor_(new QComboBox(parent))
    , columns_(std::move(columns)) {
    grid_->setObjectName(names.grid);
    grid_->setBackground(background);
    textEditor_->setObjectName(names.textEditor);
    textEditor_->setFrame(false);
    textEditor_->hide();
    listEditor_->setObjectName(names.listEditor);
    listEditor_->setEditable(true);
    // NoInsert keeps typed text out of the item list; the text reaches the cell only through
    // listEditorChanged.
    listEditor_->setInsertPolicy(QComboBox::NoInsert);
    listEditor_->hide();
    textEditor_->installEventFilter(this);
    listEditor_->installEventFilter(this);
    connect(grid_, &GridControl::gridClicked, this, &PropertyGrid::handleClick);
    // Typing fires editTextChanged and picking from the drop-down fires textActivated; both end in
    // the same handler, whose guards drop the changes made while filling.
    connect(listEditor_, &QComboBox::editTextChanged, this, &PropertyGrid::listEditorChanged);
    connect(listEditor_, &QComboBox::textActivated, this, &PropertyGrid::listEditorChanged);
}

bool PropertyGrid::eventFilter(QObject* watched, QEvent* event) {
    if (endsEdit(event)) {
        if (watched == textEditor_)
            commitTextEditor();
        else if (watched == listEditor_)
            closeListEditor();
    }
    // The filter only watches: every event still goes on to the editor.
    return QObject::eventFilter(watched, event);
}

void PropertyGrid::fill(const std::vector<std::vector<std::string>>& items,
                        const std::function<void()>& gridSpecific) {
    // An editor left open by the last run (Ok by its access key) closes
    // unread, so nothing typed into it lands in the rows filled now.
    textEditor_->hide();
    closeListEditor();
    grid_->suspendDrawing();
    // Columns are set after the rows are cleared, so the captions and widths below apply to a grid
    // with only its header.
    grid_->removeAllRowsButHeader();
    grid_->setCols(columnCount());
    for (int col = 0; col < columnCount(); ++col) {
        grid_->setColWidthTwips(col, columns_[col].widthTwips);
        grid_->setCellText(HeaderRow, col, columns_[col].caption);
    }
    grid_->setHeaderFont(headerFont());
    // The widths are the least a column gets: a caption that does not fit
    // in the header font widens its column.
    for (int col = 0; col < columnCount(); ++col)
        grid_->widenToCaption(col);
    // A single-space row becomes the separator row; the following height call makes it one twip
    // high.
    grid_->addRow(" ");
    grid_->setRowHeightTwips(SeparatorRow, SeparatorHeightTwips);
    // With the rows removed, the old highlighted row is gone, so currentRow_ is reset before
    // appendRow's selectRow could repaint a row that no longer exists.
    currentRow_ = SeparatorRow;
    for (const auto& item : items)
        appendRow(item);
    if (gridSpecific)
        gridSpecific();
    // appendRow has selected each new row in turn; selection ends on the first data row, or on the
    // separator when items is empty.
    selectRow(dataRowCount() > 0 ? FirstDataRow : SeparatorRow, 0);
    grid_->resumeDrawing();
}

void PropertyGrid::appendRow(const std::vector<std::string>& cells) {
    grid_->addRow(joinWithTabs(cells));
    const int row = grid_->rows() - 1;
    for (int col = 0; col < columnCount(); ++col)
        if (columns_[col].leftAligned)
            grid_->setLeftAligned(row, col);
    selectRow(row, 0);
}

std::vector<std::vector<std::string>> PropertyGrid::dataRows() const {
    std::vector<std::vector<std::string>> rows;
    for (int row = FirstDataRow; row < grid_->rows(); ++row) {
        std::vector<std::string> cells;
        for (int col = 0; col < grid_->cols(); ++col)
            cells.push_back(grid_->cellText(row, col));
        rows.push_back(std::move(cells));
    }
    return rows;
}

void PropertyGrid::selectRow(int row, int col) {
    // The grid's cursor and selection end are saved here and put back at the end, so the cursor
    // stays where it was, whatever the highlighting, the rowSelected callback or the scrolling
    // below do to it.
    const int cursorRow = grid_->cursorRow();
    const int cursorCol = grid_->cursorCol();
    const int endRow = grid_->selectionEndRow();
    const int endCol = grid_->selectionEndCol();
    const int lastCol = grid_->cols() - 1;
    // Only a data row was painted, so the header and separator are never repainted with the
    // background.
    if (currentRow_ >= FirstDataRow)
        grid_->paintBlock(currentRow_, 0, currentRow_, lastCol, grid_->background());
    currentRow_ = row;
    currentColumn_ = col;
    if (row >= FirstDataRow)
        grid_->paintBlock(row, 0, row, lastCol, Highlight);
    if (rowSelected)
        rowSelected(row);
    // A header row is never scrolled to; the separator and data rows are brought into view only
    // when they are not wholly visible.
    if (row >= SeparatorRow && !grid_->isRowVisible(row))
        grid_->setTopRow(row);
    grid_->setCursor(cursorRow, cursorCol);
    grid_->setSelectionEnd(endRow, endCol);
}

void PropertyGrid::handleClick() {
    // Qt moves the focus before it delivers the click, so an open editor has
    // normally committed already; a click that takes no focus commits here.
    commitTextEditor();
    closeListEditor();
    const int col = grid_->cursorCol();
    if (beforeClick)
        beforeClick(col);
    // A click on the header or the separator sorts by that column rather than opening an editor.
    if (grid_->cursorRow() < FirstDataRow) {
        sortByHeader(col);
        return;
    }
    const int row = grid_->cursorRow();
    selectRow(row, col);
    // The row is still selected when the click falls outside the described columns; only the
    // editor is skipped.
    if (col < 0 || col >= columnCount())
        return;
    if (beforeEditorOpens)
        beforeEditorOpens(row, col);
    if (columns_[col].editor == ColumnEditor::List)
        openListEditor(row, col);
    else
        openTextEditor(row, col);
}

void PropertyGrid::sortByHeader(int col) {
    selectRow(SeparatorRow, 0);
    // The selection is stretched to the last column, and the sort keys are the clicked column
    // followed by every column to its right: clicking column 1 of 3 sorts by column 1, then by
    // column 2.
    grid_->setSelectionEnd(grid_->selectionEndRow(), grid_->cols() - 1);
    grid_->sortRows(FirstDataRow, grid_->rows() - 1, col, grid_->cols() - 1);
}

void PropertyGrid::openListEditor(int row, int col) {
    const GridColumn& column = columns_[col];
    const QString value = toQString(grid_->cellText(row, col));
    // Clearing, adding items and setting the text all fire editTextChanged; this flag stops
    // listEditorChanged from writing those values into the cell.
    fillingListEditor_ = true;
    listEditor_->clear();
    for (const auto& entry : column.itemsForRow ? column.itemsForRow(row) : column.items)
        listEditor_->addItem(toQString(entry));
    // The list opens on the cell's value, so Enter on it changes nothing.
    listEditor_->setCurrentIndex(listEditor_->findText(value, Qt::MatchExactly));
    listEditor_->setEditText(value);
    // Selected, so that the first key typed replaces the value.
    listEditor_->lineEdit()->selectAll();
    fillingListEditor_ = false;
    // The editors share the grid's parent, so the cell rectangle is moved from grid coordinates
    // into the parent's by the grid's position.
    const QRect cell = grid_->cellRect(row, col).translated(grid_->pos());
    const int height = listEditor_->sizeHint().height();
    // The combo box is centred vertically on the cell and is never narrower than the cell, but it
    // may be wider to fit its longest item.
    listEditor_->setGeometry(cell.left(), cell.top() + (cell.height() - height) / 2,
                             std::max(cell.width(), listEditorWidthFor(*listEditor_, value)),
                             height);
    listEditor_->show();
    listEditor_->raise();
    listEditor_->setFocus(Qt::OtherFocusReason);
}

void PropertyGrid::openTextEditor(int row, int col) {
    textEditor_->setGeometry(grid_->cellRect(row, col).translated(grid_->pos()));
    textEditor_->setText(toQString(grid_->cellText(row, col)));
    textEditor_->selectAll();
    textEditor_->show();
    textEditor_->raise();
    textEditor_->setFocus(Qt::OtherFocusReason);
}

void PropertyGrid::commitTextEditor() {
    if (textEditor_->isHidden())
        return;
    // Hidden first: a check's message box takes the focus, which must not commit twice.
    textEditor_->hide();
    const std::string text = fromQString(textEditor_->text());
    // With no valid current column, the typed text is dropped.
    if (currentColumn_ < 0 || currentColumn_ >= columnCount())
        return;
    if (const WholeNumberCheck check = columns_[currentColumn_].check) {
        std::int32_t value = 0;
        // A failed check leaves the cell as it was; a passed one stores the value the check gave
        // back, written as decimal, not the typed text.
        if (check(text, value))
            grid_->setCellText(currentRow_, currentColumn_, std::to_string(value));
        return;
    }
    grid_->setCellText(currentRow_, currentColumn_, text);
}

void PropertyGrid::closeListEditor() {
    listEditor_->hide();
}

void PropertyGrid::listEditorChanged(const QString& typed) {
    if (fillingListEditor_ || handlingListChange_ || listEditor_->isHidden())
        return;
    // The cell comes from the grid cursor, which handleClick left on the cell this editor was
    // opened for.
    const int row = grid_->cursorRow();
    const int col = grid_->cursorCol();
    if (col < 0 || col >= columnCount())
        return;
    const GridColumn& column = columns_[col];
    std::string text = fromQString(typed);
    if (column.fixedChoices) {
        const std::string* choice = nullptr;
        if (!text.empty()) {
            // The first typed character is uppercased and matched against each choice's first
            // character, and the first match wins: typing "h" over Record, Header and Footer picks
            // "Header".
            const char letter =
                static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
            for (const auto& entry : column.items)
                if (!entry.empty() && entry[0] == letter && !choice)
                    choice = &entry;
        }
        handlingListChange_ = true;
        // With no match, the cell's own text is put back. The guard flag stops the editTextChanged
        // that this call fires from running the handler again.
        listEditor_->setEditText(toQString(choice ? *choice : grid_->cellText(row, col)));
        // The next letter typed picks again rather than adding to the choice;
        // selected once the key that made this change is done with the text.
        QMetaObject::invokeMethod(listEditor_->lineEdit(), &QLineEdit::selectAll,
                                  Qt::QueuedConnection);
        handlingListChange_ = false;
        // No match, or picking the value already in the cell, writes nothing and leaves
        // choiceChanged uncalled.
        if (!choice || *choice == grid_->cellText(row, col))
            return;
        text = *choice;
    }
    grid_->setCellText(row, col, text);
    if (column.fixedChoices && column.choiceChanged)
        column.choiceChanged(row, text);
}

void PropertyGrid::newRow() {
    if (newItem)
        newItem();
}

void PropertyGrid::copyRow() {
    if (!hasCurrentRow())
        return;
    const int source = currentRow_;
    // The copy target is the grid's last row after newItem runs; if that is still the source row,
    // there is nothing to copy into.
    newRow();
    const int copy = grid_->rows() - 1;
    if (copy == source)
        return;
    for (int col = 0; col < grid_->cols(); ++col)
        grid_->setCellText(copy, col, grid_->cellText(source, col));
    // currentRow_ is whatever newItem selected; it is reported again so the page sees the texts
    // just copied in.
    if (rowSelected)
        rowSelected(currentRow_);
}

void PropertyGrid::deleteRow() {
    if (!hasCurrentRow())
        return;
    const int removed = currentRow_;
    grid_->removeGridRow(removed);
    // The removed row is gone: nothing is left to paint back.
    currentRow_ = SeparatorRow;
    // The row that moved into the gap is selected, or the new last row: deleting the last row when
    // rows() was 4 leaves rows() at 3, so row 2 is selected.
    selectRow(removed < grid_->rows() ? removed : grid_->rows() - 1, 0);
}

void PropertyGrid::moveUp() {
    moveCurrentRow(-1);
}

void PropertyGrid::moveDown() {
    moveCurrentRow(+1);
}

void PropertyGrid::moveCurrentRow(int step) {
    // A move needs at least two data rows and a highlighted data row.
    if (dataRowCount() < 2 || !hasCurrentRow())
        return;
    const int neighbour = currentRow_ + step;
    if (neighbour < FirstDataRow || neighbour >= grid_->rows())
        return;
    // Only texts swap; cell colours and left pins stay where they are, and the highlight follows
    // through selectRow.
    grid_->swapRowTexts(currentRow_, neighbour);
    selectRow(neighbour, 0);
}

} // namespace ambrel
