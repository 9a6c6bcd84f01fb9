#pragma once

#include "wizard/grid/PropertyGrid.h"

#include <string>

class QWidget;

namespace ambrel {

class AmModel;
class AmModelField;

// The field grid of the delimited page (Delim_FieldGrid with its editors
// Delim_txt and Delim_cbo) on the shared property grid: its column table,
// the type rule that resets the format, and the counter of generated names.
class DelimitedFieldGrid {
public:
    explicit DelimitedFieldGrid(QWidget* frame);
    DelimitedFieldGrid(const DelimitedFieldGrid&) = delete;
    DelimitedFieldGrid& operator=(const DelimitedFieldGrid&) = delete;

    PropertyGrid& grid() { return *grid_; }
    const PropertyGrid& grid() const { return *grid_; }

    // FillFieldGrid: header, separator and one row per field of the model;
    // the first field is current.
    void fill(const AmModel& model);
    // AddFieldRow: appends the field's row and makes it current.
    void addFieldRow(const AmModelField& field);
    // Drops every field row and starts the generated names again at Field1.
    void clearFieldRows();
    // The next generated name: "Field" and the counter after adding 1.
    std::string generateName();

    // Empties the model's field list and adds one field per row, in grid order.
    void storeFields(AmModel& model) const;

private:
    void newField();
    void resetFormat(int row, const std::string& typeWord);

    PropertyGrid* grid_;
    // Names generated so far; kept between wizard passes like the page.
    int fieldCounter_ = 0;
};

} // namespace ambrel
