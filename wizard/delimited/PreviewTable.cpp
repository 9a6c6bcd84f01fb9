#include "PreviewTable.h"

#include "services/basAm.h"
#include "source/AmBuf.h"
#include "source/ConvertDelimited.h"

#include <algorithm>

namespace ambrel {

PreviewTable SplitPreviewLines(AmBuf& buf, std::int32_t lineCount, const std::string& delimiter,
                               const std::string& qualifier) {
    PreviewTable table;
    table.rows.reserve(static_cast<std::size_t>(std::max<std::int32_t>(lineCount, 0)));
    std::vector<std::string> values;
    for (std::int32_t i = 0; i < lineCount && !buf.BufEOF(i); ++i) {
        std::int16_t count = 0;
        ConvertDelimited(buf.Buffer(i), delimiter, qualifier, values, count);
        std::vector<std::string> row;
        if (count == 0) {
            row.emplace_back();
        } else {
            row.reserve(static_cast<std::size_t>(count));
            for (std::int16_t k = 0; k < count; ++k)
                row.push_back(ReplaceTabs(std::move(values[static_cast<std::size_t>(k)])));
        }
        table.columnCount = std::max(table.columnCount, static_cast<int>(row.size()));
        table.rows.push_back(std::move(row));
    }
    return table;
}

} // namespace ambrel
