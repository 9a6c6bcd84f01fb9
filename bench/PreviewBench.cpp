// The record preview of the wizard: recomputing the records of the wizard's
// 2000-line window for a fixed model of 20 fields after one edit, as the
// preview window does on every change.
#include "import/PreviewRun.h"
#include "model/AmModel.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using ambrel::AmModel;

// The report of the source benchmarks: an invoice header on every tenth line,
// item lines between.
std::vector<std::string> reportWindow(int count) {
    std::vector<std::string> lines;
    std::uint64_t state = 42;
    auto next = [&state](std::uint64_t bound) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return (state >> 33) % bound;
    };
    for (int i = 0; i < count; ++i) {
        if (i % 10 == 0)
            lines.push_back(
                fmt::format("Invoice {:05}   {:02}/{:02}/{:02}  Customer {:<24} Terms NET{:02}  "
                            "Branch {:04}      Page {:3}",
                            next(100000), 1 + next(28), 1 + next(12), next(100),
                            fmt::format("ACME {}", next(1000)), next(60), next(10000), i / 10));
        else
            lines.push_back(fmt::format("   Item {:04}  Widget type {:c}   qty {:5}   price "
                                        "{:8}.{:02}  warehouse {:<14} lot {:06}",
                                        next(10000), static_cast<char>('A' + next(26)), next(1000),
                                        next(100000), next(100), fmt::format("north-{}", next(50)),
                                        next(1000000)));
    }
    return lines;
}

struct Field {
    const char* name;
    const char* typ;
    const char* format;
    std::int16_t section;
    std::int16_t line;
    std::int16_t start;
    std::int16_t length;
    std::int16_t subfield = 0;
    const char* delimiter = "";
};

// Item fields on the record marker's lines, invoice fields on the header's,
// subfields, a line offset and the variables: 20 fields.
const Field Fields[] = {
    {"ItemNo", "N", ".", 1, 0, 9, 4},
    {"Type", "T", "Trim", 1, 0, 27, 1},
    {"Qty", "N", ".", 1, 0, 35, 5},
    {"Price", "N", ".", 1, 0, 49, 11},
    {"Cents", "N", ".", 1, 0, 49, 11, 2, "."},
    {"Warehouse", "T", "Trim", 1, 0, 72, 14},
    {"Region", "T", "Trim", 1, 0, 72, 14, 1, "-"},
    {"Lot", "N", ".", 1, 0, 91, 6},
    {"Whole", "T", "Raw", 1, 0, 1, 100},
    {"Before", "T", "Trim", 1, -1, 1, 20},
    {"RecordNo", "V", "RecordNo", 1, 0, 1, 1},
    {"LineNo", "V", "LineNo", 1, 0, 1, 1},
    {"File", "V", "FileName", 1, 0, 1, 1},
    {"Invoice", "N", ".", 2, 0, 9, 5},
    {"Date", "D", "DMY", 2, 0, 17, 8},
    {"Customer", "T", "Trim", 2, 0, 36, 24},
    {"Terms", "T", "Trim", 2, 0, 67, 5},
    {"Branch", "N", ".", 2, 0, 81, 4},
    {"Page", "N", ".", 2, 0, 96, 3},
    {"CustomerNo", "N", ".", 2, 0, 36, 24, -1, "{SPACE}"},
};

void designReportModel(AmModel& model) {
    model.ImportType = "F";
    ambrel::AmModelMarker item;
    item.Section = 1;
    item.Typ = "R";
    item.Str = "   Item ####";
    model.AddMarker(item);
    ambrel::AmModelMarker invoice;
    invoice.Section = 2;
    invoice.Typ = "H";
    invoice.Str = "Invoice #####";
    model.AddMarker(invoice);
    for (const Field& f : Fields) {
        ambrel::AmModelField field;
        field.Name = f.name;
        field.Typ = f.typ;
        field.Format = f.format;
        field.Section = f.section;
        field.Line = f.line;
        field.Start = f.start;
        field.Length = f.length;
        field.DelimFieldNo = f.subfield;
        field.Delimiter_FR = f.delimiter;
        model.AddField(field);
    }
}

// One refresh as the window makes it: the working model copied with the
// edited field, the reader's lines copied, the records made.
void BM_PreviewRefresh2000Lines(benchmark::State& state) {
    const std::vector<std::string> reader = reportWindow(2000);
    AmModel working;
    designReportModel(working);
    bool widened = false;
    std::size_t records = 0;
    std::uint64_t warnings = 0;
    for (auto _ : state) {
        widened = !widened;
        working.Fields(2)->Length = widened ? 6 : 5;
        AmModel shown;
        shown.CopyFrom(working);
        const std::vector<std::string> lines = reader;
        const ambrel::import::RecordPreview preview =
            ambrel::import::previewRecords(shown, lines, "/data/report-2000.txt");
        records = preview.rows.size();
        warnings = preview.warnings;
        benchmark::DoNotOptimize(preview.rows.data());
    }
    state.counters["records"] = static_cast<double>(records);
    state.counters["warnings"] = static_cast<double>(warnings);
}
BENCHMARK(BM_PreviewRefresh2000Lines)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
