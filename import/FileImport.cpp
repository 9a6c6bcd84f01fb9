/*
 * Feeds a source file's lines one by one to the assembler for the model's kind. It counts the
 * lines, warns about lines skipped for length and reports bytes read as the difference since the
 * last report.
 */
#include "import/FileImport.h"

#include "import/DelimitedAssembler.h"
#include "import/FixedAssembler.h"
#include "import/SourceReader.h"

#include <fmt/format.h>

namespace ambrel::import {

namespace {

template <typename Assembler>
void readLines(SourceReader& reader, Assembler& assembler, const SourceFile& file,
               FileEvents& events, std::uint64_t& lines, std::size_t maxLineLength,
               const std::function<void(std::uint64_t)>& onBytes) {
    SourceLine line;
    std::uint64_t reported = 0;
    while (reader.next(line)) {
        ++lines;
        if (line.tooLong)
            events.warning(Warning{
                file.info.full,
                line.number,
                {},
                fmt::format("the line is longer than {} bytes and is skipped", maxLineLength),
                {}});
        assembler.add(line);
        // Progress and the stop check run only when the reader's byte count has moved, not on
        // every line.
        if (reader.bytesRead() != reported) {
            onBytes(reader.bytesRead() - reported);
            reported = reader.bytesRead();
            // Stopping returns before finish(), so lines and records the assembler still holds for
            // this file are not written.
            if (events.stopped())
                return;
        }
    }
    // After the last line, finish lets the assembler release what it still holds; any bytes not
    // yet reported are reported after it.
    assembler.finish();
    if (reader.bytesRead() != reported)
        onBytes(reader.bytesRead() - reported);
}

} // namespace

void importFile(const ModelPlan& plan, const RunOptions& options, const SourceFile& file,
                FileEvents& events, std::uint64_t& lines,
                const std::function<void(std::uint64_t)>& onBytes) {
    SourceReader reader(file.path, options.maxLineLength);
    if (plan.delimited) {
        DelimitedAssembler assembler(plan, file.info, events, options.header,
                                     options.maxLineLength);
        readLines(reader, assembler, file, events, lines, options.maxLineLength, onBytes);
    } else {
        FixedAssembler assembler(plan, file.info, events, options.maxPendingRecords);
        readLines(reader, assembler, file, events, lines, options.maxLineLength, onBytes);
    }
}

} // namespace ambrel::import
