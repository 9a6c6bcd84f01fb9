// Converts arbitrary texts as numbers and dates. The first byte picks the
// conversion and the cutoff; a converted value must have the output form.
#include "import/ValueConversion.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr const char* DateFormats[] = {"MDY", "DMY", "YMD", "MDYHNS", "DMYHNS", "YMDHNS"};

void checkNumber(const std::string& out) {
    std::size_t i = out.size() > 0 && out[0] == '-' ? 1 : 0;
    if (i == out.size())
        std::abort();
    bool point = false;
    for (; i < out.size(); ++i) {
        if (out[i] == '.' && !point && i + 1 < out.size())
            point = true;
        else if (out[i] < '0' || out[i] > '9')
            std::abort();
    }
}

void checkDate(const std::string& out, bool withTime) {
    const std::string_view form = withTime ? "dddd-dd-dd dd:dd:dd" : "dddd-dd-dd";
    if (out.size() != form.size())
        std::abort();
    for (std::size_t i = 0; i < form.size(); ++i) {
        const bool digit = out[i] >= '0' && out[i] <= '9';
        if (form[i] == 'd' ? !digit : out[i] != form[i])
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const unsigned choice = data[0];
    const std::string_view raw(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string out;
    if (choice % 8 < 2) {
        if (ambrel::import::convertNumber(raw, choice % 8 == 0 ? '.' : ',', out) && !out.empty())
            checkNumber(out);
        else if (!out.empty())
            std::abort();
        return 0;
    }
    const auto format = ambrel::import::parseDateFormat(DateFormats[(choice % 8) % 6]);
    if (!format)
        std::abort();
    const int cutoff = static_cast<int>(choice / 8) * 4;
    if (ambrel::import::convertDate(raw, *format, cutoff, out) && !out.empty())
        checkDate(out, format->withTime);
    else if (!out.empty())
        std::abort();
    return 0;
}
