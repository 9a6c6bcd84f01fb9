#include "import/DelimitedAssembler.h"

#include "source/ConvertDelimited.h"
#include "source/delimited/BitmaskCutter.h"
#include "source/delimited/ScanningCutter.h"

#include <cctype>
#include <cstring>

namespace ambrel::import {

bool endsInsideQualifiedValue(std::string_view text, std::string_view delimiter,
                              std::string_view qualifier) {
    if (qualifier.size() != 1 || delimiter.empty())
        return false;
    const char q = qualifier.front();
    const char d = delimiter.front();
    const char* const p = text.data();
    const std::size_t n = text.size();
    if (std::memchr(p, q, n) == nullptr)
        return false;
    // One pass over the values as the splitter cuts them: a qualified value
    // runs to its closing qualifier (doubled ones stay inside), then to the
    // next delimiter.
    std::size_t i = 0;
    for (;;) {
        if (i < n && p[i] == q) {
            ++i;
            for (;;) {
                while (i < n && p[i] != q)
                    ++i;
                if (i == n)
                    return true;
                if (i + 1 < n && p[i + 1] == q) {
                    i += 2;
                    continue;
                }
                break;
            }
        }
        if (delimiter.size() == 1) {
            while (i < n && p[i] != d)
                ++i;
        } else {
            i = text.find(delimiter, i);
            if (i == std::string_view::npos)
                i = n;
        }
        if (i == n)
            return false;
        ++i;
    }
}

DelimitedAssembler::DelimitedAssembler(const ModelPlan& plan, const SourceFileInfo& file,
                                       FileEvents& events, HeaderLine header,
                                       std::size_t maxLineLength)
    : plan_(plan)
    , events_(events)
    , values_(plan, file, events)
    , header_(header)
    , maxLineLength_(maxLineLength)
    , record_(plan.fields.size()) {
    // As cutLine chooses its cutter.
    if (plan.qualifier.size() == 1)
        bitmaskQualifier_ = plan.qualifier.front();
    bitmaskCuts_ = plan.delimiter.size() == 1 && bitmaskQualifier_ != plan.delimiter.front();
}

void DelimitedAssembler::add(const SourceLine& line) {
    if (line.tooLong) {
        if (joining_) {
            values_.warn(joinedLine_, {},
                         "a qualified value is not closed before a line that is too long", {});
            joining_ = false;
            makeRecord(joined_, joinedLine_);
        }
        return;
    }
    if (joining_) {
        joined_.append(line.text);
        if (joined_.size() > maxLineLength_) {
            values_.warn(joinedLine_, {},
                         "a qualified value is not closed within the longest line allowed; "
                         "it ends here",
                         {});
        } else if (endsInsideQualifiedValue(joined_, plan_.delimiter, plan_.qualifier)) {
            joined_.append(line.ending);
            return;
        }
        joining_ = false;
        makeRecord(joined_, joinedLine_);
        return;
    }
    if (line.text.empty() || events_.stopped())
        return;
    if (cutClosedLine(line.text, line.number)) {
        emitRecord(line.number);
        return;
    }
    if (!line.ending.empty() &&
        endsInsideQualifiedValue(line.text, plan_.delimiter, plan_.qualifier)) {
        joining_ = true;
        joinedLine_ = line.number;
        joined_.assign(line.text);
        joined_.append(line.ending);
        return;
    }
    filled_ = 0;
    if (!delimited::cutByScanning(line.text, plan_.delimiter, plan_.qualifier, cut_, filled_))
        warnTooManyValues(line.number);
    emitRecord(line.number);
}

void DelimitedAssembler::finish() {
    if (joining_) {
        joining_ = false;
        // The file ended inside the value: it runs to the end, as on one line.
        while (!joined_.empty() && (joined_.back() == '\r' || joined_.back() == '\n'))
            joined_.pop_back();
        makeRecord(joined_, joinedLine_);
    }
}

// The bit mask cutter takes nearly every line, and cuts only a line whose
// qualified values all close: such a line never goes on over the next one,
// so it needs no scan for an open value.
bool DelimitedAssembler::cutClosedLine(std::string_view text, std::int64_t lineNo) {
    if (!bitmaskCuts_)
        return false;
    filled_ = 0;
    const delimited::CutOutcome outcome =
        delimited::cutByBitmasks(text, plan_.delimiter.front(), bitmaskQualifier_, cut_, filled_);
    if (outcome == delimited::CutOutcome::TooManyValues)
        warnTooManyValues(lineNo);
    return outcome != delimited::CutOutcome::Irregular;
}

void DelimitedAssembler::warnTooManyValues(std::int64_t lineNo) {
    values_.warn(lineNo, {}, "the line holds more than 32767 values; the rest are left out", {});
}

bool DelimitedAssembler::isHeaderLine() const {
    bool compared = false;
    for (const FieldPlan& field : plan_.fields) {
        if (field.kind == FieldKind::Variable || field.fileFieldNo < 1 ||
            static_cast<std::size_t>(field.fileFieldNo) > filled_)
            continue;
        auto trim = [](std::string_view s) {
            const auto first = s.find_first_not_of(' ');
            return first == std::string_view::npos
                       ? std::string_view()
                       : s.substr(first, s.find_last_not_of(' ') - first + 1);
        };
        const std::string_view value = trim(cut_[static_cast<std::size_t>(field.fileFieldNo - 1)]);
        const std::string_view name = trim(field.name);
        if (value.size() != name.size())
            return false;
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(value[i])) !=
                std::tolower(static_cast<unsigned char>(name[i])))
                return false;
        }
        compared = true;
    }
    return compared;
}

void DelimitedAssembler::makeRecord(std::string_view text, std::int64_t lineNo) {
    if (events_.stopped())
        return;
    filled_ = 0;
    if (!delimited::cutLine(text, plan_.delimiter, plan_.qualifier, cut_, filled_))
        warnTooManyValues(lineNo);
    emitRecord(lineNo);
}

void DelimitedAssembler::emitRecord(std::int64_t lineNo) {
    if (firstRecord_) {
        firstRecord_ = false;
        if (header_ == HeaderLine::Skip || (header_ == HeaderLine::Auto && isHeaderLine()))
            return;
    }
    for (std::size_t f = 0; f < plan_.fields.size(); ++f) {
        const FieldPlan& field = plan_.fields[f];
        if (field.kind == FieldKind::Variable) {
            values_.variable(f, lineNo, record_[f]);
            continue;
        }
        const bool inside =
            field.fileFieldNo >= 1 && static_cast<std::size_t>(field.fileFieldNo) <= filled_;
        values_.convert(
            f,
            inside ? std::string_view(cut_[static_cast<std::size_t>(field.fileFieldNo - 1)])
                   : std::string_view(),
            lineNo, record_[f]);
    }
    values_.repeat(record_);
    events_.record(record_, 0);
}

} // namespace ambrel::import
