#include "WizardLines.h"

#include "wizard/controller/AmModelNew.h"

#include <exception>
#include <string>
#include <vector>

namespace ambrel {

ambrel::import::RecordPreview previewWizardLines(AmModelNew& wizard, const AmModel& model) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(std::max(wizard.FileLineCount, 0)));
    AmBuf& buf = wizard.buf();
    try {
        for (std::int32_t n = 0; n < wizard.FileLineCount; ++n)
            lines.push_back(buf.Buffer(n));
    } catch (const std::exception&) {
        // A line that cannot be read ends the lines previewed; the earlier ones still show.
    }
    // The reader counts the empty text after a final line end as a line of its
    // own; an import reads no such line.
    if (!lines.empty() && lines.back().empty() && buf.LastLineNo() >= 0 &&
        static_cast<std::int32_t>(lines.size()) == buf.LastLineNo() + 1)
        lines.pop_back();
    return import::previewRecords(model, lines, buf.FileName);
}

} // namespace ambrel
