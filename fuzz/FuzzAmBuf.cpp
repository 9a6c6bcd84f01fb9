// Writes arbitrary bytes to a file and reads it line by line with the line
// reader, comparing every line with a plain split of the same bytes.
// Header bytes: the window size, the margin, and whether a prefix of about
// one chunk puts the rest of the bytes across the first chunk border.
#include "QuietPlatform.h"

#include "source/AmBuf.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

// CR, LF, CR LF and LF CR each end one line; the text after the last line end
// is the last line.
std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            lines.back() += c;
            continue;
        }
        const char partner = c == '\r' ? '\n' : '\r';
        if (i + 1 < text.size() && text[i + 1] == partner)
            ++i;
        lines.emplace_back();
    }
    return lines;
}

// Lines of about 80 characters up to exactly length bytes.
std::string filler(std::size_t length) {
    std::string text(length, 'x');
    for (std::size_t i = 79; i < length; i += 80)
        text[i] = '\n';
    return text;
}

const std::string& scratchFile() {
    static const std::string name = "/tmp/fuzz_ambuf_" + std::to_string(::getpid()) + ".txt";
    return name;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ambrel::fuzzing::installQuietPlatform();
    std::atexit([] { std::remove(scratchFile().c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    const std::int32_t window = 1 + data[0] % 16;
    const std::int32_t margin = data[1] % (window + 1) / 2;
    std::string text = data[2] & 0x80 ? filler(ambrel::AmBuf::ChunkSize - data[2] % 0x80) : "";
    text.append(reinterpret_cast<const char*>(data) + 3, size - 3);

    std::FILE* out = std::fopen(scratchFile().c_str(), "wb");
    if (!out)
        std::abort();
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);

    std::vector<std::string> expected = splitLines(text);
    for (std::string& line : expected)
        if (line.size() > ambrel::AmBuf::MaxLineLength)
            line.resize(ambrel::AmBuf::MaxLineLength);

    ambrel::AmBuf reader;
    reader.FileOpen(scratchFile(), window, margin);
    // With a margin the window moves on as the lines are read in order; without
    // one it holds the first window lines and every later line reads empty.
    const bool moves = margin > 0 && window - 2 * margin > 0;
    const auto lineCount = static_cast<std::int32_t>(expected.size());
    for (std::int32_t i = 0; i < lineCount; ++i) {
        const std::string& line = reader.Buffer(i);
        if ((moves || i < window) && line != expected[static_cast<std::size_t>(i)])
            std::abort();
    }
    if ((moves || lineCount <= window) &&
        (reader.LastLineNo() != lineCount - 1 || !reader.BufEOF(lineCount) ||
         reader.BufEOF(lineCount - 1)))
        std::abort();
    if (!reader.Buffer(-1).empty() || !reader.Buffer(lineCount).empty())
        std::abort();
    reader.FileClose();
    return 0;
}
