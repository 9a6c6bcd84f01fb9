#pragma once

#include "model/AmModelField.h"

#include <string>
#include <vector>

namespace ambrel {

// One row of the delimited field grid and the field it stands for. The
// columns, in order: "Field No", "Field Name", "Type", "Format", "Repeat".
namespace DelimitedColumn {
inline constexpr int FieldNo = 0;
inline constexpr int Name = 1;
inline constexpr int Type = 2;
inline constexpr int Format = 3;
inline constexpr int Repeat = 4;
} // namespace DelimitedColumn

// The row's cells in display form.
std::vector<std::string> DelimitedFieldCells(const AmModelField& field);

// A new field that takes only the five properties of the row's cells; every
// other property keeps the value of a new field. A Field No cell that is not
// a 16-bit whole number leaves the field number at 0.
AmModelField DelimitedFieldFromCells(const std::vector<std::string>& cells);

// The field made by New: "Field" and the counter, type "Variable" (the raw
// word, read as V), format "FileName", no repeat, field number 0.
AmModelField NewDelimitedField(int counter);

// A field that Apply makes for preview column k (from 0).
AmModelField AppliedDelimitedField(const std::string& name, int column);

// The format a row gets when its type changes to typeWord.
std::string DefaultDelimitedFormat(const std::string& typeWord);

} // namespace ambrel
