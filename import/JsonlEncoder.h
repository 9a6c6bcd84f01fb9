#pragma once

#include "import/EncodingSink.h"

#include <string>
#include <vector>

namespace ambrel::import {

// Records as JSON Lines: one object per record, keys the column names in
// column order; Numeric and Integer values are JSON numbers, the others
// strings; an empty value is null.
class JsonlEncoder : public RecordEncoder {
public:
    void setColumns(const std::vector<Column>& columns);
    void encode(std::span<const std::string> values, TextBuffer& out) const override;

private:
    std::vector<std::string> keys_; // each with its opening brace or comma and colon
    std::vector<bool> numeric_;
};

} // namespace ambrel::import
