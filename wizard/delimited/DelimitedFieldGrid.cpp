/*
 * Sets up the delimited page's field grid on the shared PropertyGrid with five columns. fill loads
 * a model's fields into rows and storeFields writes the rows back as fields. Choosing a type
 * resets that row's format to the type's first format. The grid's new-item action adds a generated
 * field. One counter feeds both newField and generateName, so the generated names do not repeat
 * until clearFieldRows.
 */
#include "DelimitedFieldGrid.h"

#include "DelimitedFieldRow.h"
#include "model/AmModel.h"
#include "model/FieldFormats.h"

#include <algorithm>

namespace ambrel {

namespace {

const QColor GridBackground{223, 223, 223};

const PropertyGridNames Names{"Delim_FieldGrid", "Delim_txt", "Delim_cbo"};

} // namespace

DelimitedFieldGrid::DelimitedFieldGrid(QWidget* frame) {
    using namespace DelimitedColumn;
    // Field No is checked as a positive integer. Type offers only the fixed type words. The Format
    // list is worked out for each row from that row's current Type cell.
    std::vector<GridColumn> columns{
        {.caption = "Field No", .widthTwips = 1000, .check = CheckPositiveInteger},
        {.caption = "Field Name", .widthTwips = 2000},
        {.caption = "Type",
         .widthTwips = 1000,
         .editor = ColumnEditor::List,
         .items = FieldTypeWords(),
         .fixedChoices = true,
         .choiceChanged = [this](int row, const std::string& word) { resetFormat(row, word); }},
        {.caption = "Format",
         .widthTwips = 1000,
         .editor = ColumnEditor::List,
         .itemsForRow = [this](int row) { return FormatsOfType(grid_->cellText(row, Type)); },
         .leftAligned = true},
        {.caption = "Repeat", .widthTwips = 1000},
    };
    grid_ = new PropertyGrid(frame, Names, std::move(columns), GridBackground);
    grid_->newItem = [this] { newField(); };
}

void DelimitedFieldGrid::fill(const AmModel& model) {
    grid_->fill({}, [this, &model] {
        for (int i = 0; i < model.FieldCount; ++i)
            addFieldRow(*model.Fields(i));
    });
}

void DelimitedFieldGrid::addFieldRow(const AmModelField& field) {
    const std::vector<std::string> cells = DelimitedFieldCells(field);
    grid_->appendRow(cells);
    // The row arrives as tab-separated text: a tab inside a name from a model
    // file would shift the cells after it, so such a row is written cell by cell.
    const auto holdsTab = [](const std::string& cell) { return cell.find('\t') != cell.npos; };
    // Rows whose cells hold no tab are complete after appendRow.
    if (std::none_of(cells.begin(), cells.end(), holdsTab))
        return;
    // The appended row is the last one in the grid.
    const int row = grid_->grid()->rows() - 1;
    for (int col = 0; col < static_cast<int>(cells.size()); ++col)
        grid_->setCellText(row, col, cells[static_cast<std::size_t>(col)]);
}

void DelimitedFieldGrid::clearFieldRows() {
    grid_->fill({});
    // Resetting the counter to 0 makes the next generated name Field1.
    fieldCounter_ = 0;
}

std::string DelimitedFieldGrid::generateName() {
    // The counter is incremented first, so a counter of 0 gives "Field1".
    return "Field" + std::to_string(++fieldCounter_);
}

void DelimitedFieldGrid::newField() {
    addFieldRow(NewDelimitedField(++fieldCounter_));
}

// Gives an empty format when the type has no formats.
void DelimitedFieldGrid::resetFormat(int row, const std::string& typeWord) {
    grid_->setCellText(row, DelimitedColumn::Format, DefaultDelimitedFormat(typeWord));
}

void DelimitedFieldGrid::storeFields(AmModel& model) const {
    // FieldCount is zeroed first, so the model's fields come only from the grid's data rows.
    model.FieldCount = 0;
    for (const auto& cells : grid_->dataRows())
        model.AddField(DelimitedFieldFromCells(cells));
}

} // namespace ambrel
