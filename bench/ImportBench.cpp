// The import engine over generated reports and CSV files, written as CSV to
// a sink that drops the bytes. bench/compare sets them against the Python
// reference importer (bench/reference_import.py), checks that both give the
// same output, and reads the peak memory of a run over 1 GiB.
#include "ImportBenchData.h"

#include "import/ByteOutput.h"
#include "import/ImportRun.h"
#include "import/ModelLoading.h"
#include "import/TextWriters.h"
#include "model/AmModel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace ambrel::bench {
namespace {

std::uint64_t importOnce(const std::string& model, const std::vector<std::string>& sources,
                         unsigned jobs, import::ByteOutput& output) {
    const auto loaded = import::loadModelForImport(model);
    import::RunOptions options;
    options.sources = sources;
    options.jobs = jobs;
    import::ImportRun run(*loaded, options);
    const auto sink = import::csvWriter(output);
    return run.run(*sink).records;
}

// Our output of a benchmark's import, written anew by every run (once)
// next to its sources, for bench/compare to set against the reference
// importer's.
void writeOurOutput(const std::string& model, const std::string& source) {
    const auto output = import::atomicFileOutput(source + ".ours.csv");
    importOnce(model, {source}, 1, *output);
}

void importToNull(benchmark::State& state, const std::string& model,
                  const std::vector<std::string>& sources, unsigned jobs) {
    const auto output = import::nullOutput();
    std::uint64_t records = 0;
    for (auto _ : state)
        records = importOnce(model, sources, jobs, *output);
    state.counters["records"] = static_cast<double>(records);
}

void BM_ImportFixed50MB(benchmark::State& state) {
    const ImportBenchFiles& files = importBenchFiles();
    static const bool written = (writeOurOutput(files.fixedModel, files.report), true);
    benchmark::DoNotOptimize(written);
    importToNull(state, files.fixedModel, {files.report}, 1);
}
BENCHMARK(BM_ImportFixed50MB)->Unit(benchmark::kMillisecond);

void BM_ImportDelimited40MB(benchmark::State& state) {
    const ImportBenchFiles& files = importBenchFiles();
    static const bool written = (writeOurOutput(files.delimitedModel, files.csv), true);
    benchmark::DoNotOptimize(written);
    importToNull(state, files.delimitedModel, {files.csv}, 1);
}
BENCHMARK(BM_ImportDelimited40MB)->Unit(benchmark::kMillisecond);

void BM_ImportFourFiles(benchmark::State& state) {
    const ImportBenchFiles& files = importBenchFiles();
    importToNull(state, files.fixedModel, files.jobReports, static_cast<unsigned>(state.range(0)));
}
// Wall-clock time: more jobs spend the same CPU time in less of it.
BENCHMARK(BM_ImportFourFiles)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The peak resident memory of a running process in KiB (VmHWM), or 0 once
// it has ended. Its own figure: the rusage of a child also counts the
// memory of the parent it was started from.
double peakKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6));
    }
    return 0;
}

// The command-line tool over 1 GiB, its output dropped; the figure is its
// peak resident memory in MiB, read while it runs.
void BM_ImportPeakRss1GiB(benchmark::State& state) {
    const ImportBenchFiles& files = importBenchFiles();
    double peakMiB = 0;
    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> args = {AMBREL_MODEL_TOOL, "import",   files.fixedModel,
                                         files.hugeReport,  "--format", "csv"};
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        const int started =
            posix_spawn(&pid, AMBREL_MODEL_TOOL, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (started != 0) {
            state.SkipWithError("cannot start ambrel-model");
            return;
        }
        double peak = 0;
        int status = 0;
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            peak = std::max(peak, peakKiB(pid));
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("ambrel-model import failed");
            return;
        }
        peakMiB = peak / 1024.0;
    }
    state.counters["peak_rss_mib"] = peakMiB;
}
BENCHMARK(BM_ImportPeakRss1GiB)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace ambrel::bench

BENCHMARK_MAIN();
