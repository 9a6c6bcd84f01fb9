#include "ConvertDelimited.h"

#include "ByteSearch.h"

#include "platform/Platform.h"

#include <ambrel/AmError.h>

#include <exception>

namespace ambrel {

namespace {

constexpr std::int16_t MaxValues = 32767;
constexpr auto npos = std::string_view::npos;

// Cuts the values of one line. Each value is written into the next slot,
// reusing the slots (and their storage) that values already holds.
class LineSplitter {
public:
    LineSplitter(std::string_view line, std::string_view delimiter, std::string_view qualifier,
                 std::vector<std::string>& values)
        : line_(line)
        , delimiter_(delimiter)
        , values_(values) {
        // A longer qualifier never equals the one character that opens a value.
        if (qualifier.size() == 1) {
            qualified_ = true;
            qualifier_ = qualifier.front();
        }
    }

    std::int16_t count() const { return count_; }

    // Leaves slots 0..count, the last one empty, also after a failure.
    void finish() {
        values_.resize(static_cast<std::size_t>(count_) + 1);
        values_.back().clear();
    }

    void split() {
        std::size_t start = 0;
        bool finished = false;
        while (!finished) {
            if (count_ == MaxValues)
                throw AmError(ErrorNumber::TooManyEntries,
                              "The line holds more than 32767 values; the values after the "
                              "32767th are left out.");
            std::string& value = nextSlot();
            if (qualified_ && start < line_.size() && line_[start] == qualifier_)
                finished = cutQualified(start, value);
            else
                finished = cutUnqualified(start, value);
            ++count_;
        }
    }

private:
    std::string& nextSlot() {
        const auto slot = static_cast<std::size_t>(count_);
        if (slot == values_.size())
            values_.emplace_back();
        return values_[slot];
    }

    std::size_t findDelimiter(std::size_t from) const {
        return delimiter_.size() == 1 ? findByte(line_, delimiter_.front(), from)
                                      : line_.find(delimiter_, from);
    }

    // The next value starts after the whole delimiter, also a longer one.
    std::size_t afterDelimiter(std::size_t at) const { return at + delimiter_.size(); }

    void assign(std::string& value, std::size_t from, std::size_t to) const {
        value.assign(line_.data() + from, to > from ? to - from : 0);
    }

    void append(std::string& value, std::size_t from, std::size_t to) const {
        if (to > from)
            value.append(line_.data() + from, to - from);
    }

    bool cutUnqualified(std::size_t& start, std::string& value) const {
        const std::size_t d = findDelimiter(start);
        if (d == npos) {
            assign(value, start, line_.size());
            return true;
        }
        assign(value, start, d);
        start = afterDelimiter(d);
        return false;
    }

    bool cutQualified(std::size_t& start, std::string& value) const {
        const char q = qualifier_;
        value.clear();
        std::size_t s = start + 1;
        std::size_t p = s;
        for (;;) {
            p = findByte(line_, q, p);
            if (p == npos) {
                append(value, s, line_.size());
                return true;
            }
            if (p + 1 < line_.size() && line_[p + 1] == q) {
                // A doubled qualifier stands for one qualifier.
                append(value, s, p + 1);
                s = p = p + 2;
                continue;
            }
            const std::size_t d = findDelimiter(p);
            if (d == npos) {
                // Whatever follows the closing qualifier stays in the value,
                // except a qualifier that ends the line.
                const bool qualifierEndsLine = line_.back() == q;
                append(value, s, qualifierEndsLine ? line_.size() - 1 : line_.size());
                return true;
            }
            append(value, s, d > 0 && line_[d - 1] == q ? d - 1 : d);
            start = afterDelimiter(d);
            return false;
        }
    }

    std::string_view line_;
    std::string_view delimiter_;
    bool qualified_ = false;
    char qualifier_ = 0;
    std::vector<std::string>& values_;
    std::int16_t count_ = 0;
};

} // namespace

void ConvertDelimited(std::string_view line, std::string_view delimiter, std::string_view qualifier,
                      std::vector<std::string>& values, std::int16_t& count) {
    LineSplitter splitter(line, delimiter, qualifier, values);
    if (!delimiter.empty()) {
        try {
            splitter.split();
        } catch (const std::exception& failure) {
            currentPlatform().messageBox(failure.what(), "Error in ConvertDelimited",
                                         MessageButtons::Ok);
        }
    }
    splitter.finish();
    count = splitter.count();
}

} // namespace ambrel
