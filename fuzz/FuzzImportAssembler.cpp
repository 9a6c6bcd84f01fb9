// Runs arbitrary models over arbitrary sources: the input is a model file
// (version 4 or 5), a line "=====SOURCE=====", then the source bytes. The
// first byte after that line picks the run's options. Every record must hold
// one value per column, and the sink must end committed.
#include "QuietPlatform.h"

#include "import/ImportRun.h"
#include "model/AmModel.h"
#include "model/files/ModelFile4.h"
#include "model/files/ModelFile5.h"

#include <ambrel/AmError.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <sys/mman.h>
#include <unistd.h>

namespace {

class CheckingSink : public ambrel::import::RecordSink {
public:
    void begin(const std::vector<ambrel::import::Column>& columns) override {
        columns_ = columns.size();
    }
    void write(std::span<const std::string> values) override {
        if (values.size() != columns_)
            std::abort();
    }
    void commit() override { committed = true; }
    void rollback() noexcept override { std::abort(); }

    bool committed = false;

private:
    std::size_t columns_ = 0;
};

bool loadModel(ambrel::AmModel& model, const std::string& text) {
    ambrel::ModelFileLines file(text);
    try {
        switch (ambrel::GetModelFileVersion(file)) {
        case 4:
            return ambrel::LoadModel4File(model, file);
        case 5:
            return ambrel::LoadModel5File(model, file);
        default:
            return false;
        }
    } catch (const ambrel::AmError&) {
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ambrel::fuzzing::installQuietPlatform();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    constexpr std::string_view Separator = "=====SOURCE=====\n";
    const auto cut = input.find(Separator);
    if (cut == std::string_view::npos || cut + Separator.size() >= input.size())
        return 0;
    ambrel::AmModel model;
    if (!loadModel(model, std::string(input.substr(0, cut))))
        return 0;
    const auto options = static_cast<unsigned char>(input[cut + Separator.size()]);
    const std::string_view source = input.substr(cut + Separator.size() + 1);

    // The source as a file that lives in memory only.
    const int fd = ::memfd_create("source", 0);
    if (fd < 0)
        return 0;
    if (::write(fd, source.data(), source.size()) != static_cast<ssize_t>(source.size())) {
        ::close(fd);
        return 0;
    }
    ambrel::import::RunOptions run;
    run.sources = {"/proc/self/fd/" + std::to_string(fd)};
    run.header = static_cast<ambrel::import::HeaderLine>(options % 3);
    run.utf8Sources = (options & 4) != 0;
    run.jobs = (options & 8) != 0 ? 2 : 1;
    run.limit = (options & 16) != 0 ? 3 : 0;
    run.maxLineLength = 64;
    run.maxPendingRecords = 4;
    try {
        ambrel::import::ImportRun importRun(model, run);
        CheckingSink sink;
        importRun.run(sink);
        if (!sink.committed)
            std::abort();
    } catch (const ambrel::AmError& e) {
        // Model and source errors are expected answers; nothing else is.
        if (e.number() != ambrel::ErrorNumber::ImportFailed)
            std::abort();
    }
    ::close(fd);
    return 0;
}
