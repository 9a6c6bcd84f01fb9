// The delimited page's preview on its table model against a QTableWidget
// filled item by item with the same cells. Both run offscreen in one process;
// bench/compare prints their time ratio.
#include "source/AmBuf.h"
#include "source/ConvertDelimited.h"
#include "wizard/controller/AmModelNew.h"
#include "wizard/delimited/frmNewD20.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <QApplication>
#include <QTableWidget>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace ambrel::bench {
namespace {

namespace fs = std::filesystem;

constexpr int Lines = 2000;
constexpr int Values = 30;

// Value k of a line of 30: numbers, names with the delimiter inside (written
// qualified), plain words and dates, the same on every run.
std::string csvValue(int line, int column) {
    const int n = line * Values + column;
    switch (column % 4) {
    case 0:
        return std::to_string(n * 7919 % 100000);
    case 1:
        return fmt::format("Smith, {}", static_cast<char>('A' + n % 26));
    case 2:
        return fmt::format("word{}", n % 97);
    default:
        return fmt::format("{:02}/{:02}/2026", 1 + n % 12, 1 + n % 28);
    }
}

std::string csvLine(int line) {
    std::string text;
    for (int column = 0; column < Values; ++column) {
        if (column > 0)
            text += ',';
        const std::string value = csvValue(line, column);
        text += column % 4 == 1 ? '"' + value + '"' : value;
    }
    return text;
}

// The source file, made once in the folder that bench/compare names.
const std::string& sourceFile() {
    static const std::string file = [] {
        const char* chosen = std::getenv("AMBREL_BENCH_DIR");
        const fs::path folder =
            chosen && *chosen ? fs::path(chosen) : fs::temp_directory_path() / "ambrel-bench";
        fs::create_directories(folder);
        const fs::path path = folder / "preview-2000x30.csv";
        std::ofstream out(path, std::ios::binary);
        for (int line = 0; line < Lines; ++line)
            out << csvLine(line) << "\r\n";
        return path.string();
    }();
    return file;
}

// The page as Apply leaves it, its events handled outside the timing unless
// paint says that the repaint the user waits for is measured too.
void applyDelimiter(benchmark::State& state, bool paint) {
    AmModelNew controller;
    controller.buf().FileOpen(sourceFile(), AmModelNew::LineWindow, 0);
    controller.FileLineCount = Lines;
    frmNewD20 window;
    window.setController(&controller);
    window.setPlacement({WindowState::Normal, 0, 0, 9400, 7000});
    window.PrepareNew();
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        window.ApplyDelimiter(true);
        if (paint) {
            QApplication::processEvents();
        } else {
            state.PauseTiming();
            QApplication::processEvents();
            state.ResumeTiming();
        }
    }
    const PreviewModel& preview = window.preview();
    if (preview.rowCount() != Lines || preview.columnCount() != Values ||
        preview.cellText(0, 1) != csvValue(0, 1) ||
        preview.cellText(Lines - 1, Values - 1) != csvValue(Lines - 1, Values - 1))
        state.SkipWithError("the preview does not hold the file");
}

void BM_PreviewApplyDelimiter(benchmark::State& state) {
    applyDelimiter(state, false);
}
BENCHMARK(BM_PreviewApplyDelimiter)->Unit(benchmark::kMillisecond);

// Apply until the page is drawn again: what the user waits for.
void BM_PreviewApplyDelimiterAndPaint(benchmark::State& state) {
    applyDelimiter(state, true);
}
BENCHMARK(BM_PreviewApplyDelimiterAndPaint)->Unit(benchmark::kMillisecond);

// The same cells, already split and converted, set one item at a time; its
// events too are handled outside the timing.
void BM_PreviewTableWidgetSetItem(benchmark::State& state) {
    AmBuf buf;
    buf.FileOpen(sourceFile(), AmModelNew::LineWindow, 0);
    std::vector<std::vector<QString>> cells;
    std::vector<std::string> values;
    for (int line = 0; line < Lines; ++line) {
        std::int16_t count = 0;
        ConvertDelimited(buf.Buffer(line), ",", "\"", values, count);
        std::vector<QString>& row = cells.emplace_back();
        for (int k = 0; k < count; ++k)
            row.push_back(QString::fromLatin1(values[static_cast<std::size_t>(k)]));
    }
    QTableWidget table;
    table.resize(620, 190);
    table.show();
    QApplication::processEvents();
    for (auto _ : state) {
        table.setUpdatesEnabled(false);
        table.setRowCount(0);
        table.setColumnCount(Values);
        table.setRowCount(Lines);
        for (int row = 0; row < Lines; ++row)
            for (int col = 0; col < Values; ++col)
                table.setItem(row, col, new QTableWidgetItem(cells[row][col]));
        table.setUpdatesEnabled(true);
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PreviewTableWidgetSetItem)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace ambrel::bench

int main(int argc, char** argv) {
    // The windows are measured without a display, as the GUI tests run.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
