#include "DelimitedFieldGrid.h"

#include "DelimitedFieldRow.h"
#include "model/AmModel.h"

namespace ambrel {

namespace {

const QColor GridBackground{223, 223, 223};

const PropertyGridNames Names{"Delim_FieldGrid", "Delim_txt", "Delim_cbo"};

} // namespace

DelimitedFieldGrid::DelimitedFieldGrid(QWidget* frame) {
    using namespace DelimitedColumn;
    std::vector<GridColumn> columns{
        {.caption = "Field No", .widthTwips = 1000, .check = CheckPositiveInteger},
        {.caption = "Field Name", .widthTwips = 2000},
        {.caption = "Type",
         .widthTwips = 1000,
         .editor = ColumnEditor::List,
         .items = DelimitedTypeWords(),
         .fixedChoices = true,
         .choiceChanged = [this](int row, const std::string& word) { resetFormat(row, word); }},
        {.caption = "Format",
         .widthTwips = 1000,
         .editor = ColumnEditor::List,
         .itemsForRow = [this](int row) { return DelimitedFormatList(grid_->cellText(row, Type)); },
         .leftAligned = true},
        {.caption = "Repeat", .widthTwips = 1000},
    };
    grid_ = new PropertyGrid(frame, Names, std::move(columns), GridBackground);
    grid_->newItem = [this] { newField(); };
}

void DelimitedFieldGrid::fill(const AmModel& model) {
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < model.FieldCount; ++i)
        rows.push_back(DelimitedFieldCells(*model.Fields(i)));
    grid_->fill(rows);
}

void DelimitedFieldGrid::addFieldRow(const AmModelField& field) {
    grid_->appendRow(DelimitedFieldCells(field));
}

void DelimitedFieldGrid::clearFieldRows() {
    grid_->fill({});
    fieldCounter_ = 0;
}

std::string DelimitedFieldGrid::generateName() {
    return "Field" + std::to_string(++fieldCounter_);
}

void DelimitedFieldGrid::newField() {
    addFieldRow(NewDelimitedField(++fieldCounter_));
}

void DelimitedFieldGrid::resetFormat(int row, const std::string& typeWord) {
    grid_->setCellText(row, DelimitedColumn::Format, DefaultDelimitedFormat(typeWord));
}

void DelimitedFieldGrid::storeFields(AmModel& model) const {
    model.FieldCount = 0;
    for (const auto& cells : grid_->dataRows())
        model.AddField(DelimitedFieldFromCells(cells));
}

} // namespace ambrel
