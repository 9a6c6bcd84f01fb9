#include "import/ValueConversion.h"

#include "services/Cp1252Utf8.h"

#include <array>
#include <cctype>

namespace ambrel::import {

namespace {

std::string_view trimSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

void convertText(std::string_view raw, TextFormat format, bool utf8Source, std::string& out) {
    const std::string_view text = format == TextFormat::Trim ? trimSpaces(raw) : raw;
    if (utf8Source)
        out.append(text);
    else
        appendCp1252AsUtf8(out, text);
}

bool convertNumber(std::string_view raw, char decimalSeparator, std::string& out) {
    std::string_view text = trimSpaces(raw);
    if (text.empty())
        return true;
    bool negative = false;
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        negative = true;
        text = trimSpaces(text.substr(1, text.size() - 2));
    }
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = negative != (text.front() == '-');
        text = trimSpaces(text.substr(1));
    } else if (!text.empty() && text.back() == '-') {
        negative = !negative;
        text = trimSpaces(text.substr(0, text.size() - 1));
    }
    const char thousands = decimalSeparator == '.' ? ',' : '.';
    std::array<std::size_t, 2> digits{0, 0}; // whole part, fraction
    bool inFraction = false;
    std::size_t firstSignificant = std::string_view::npos;
    const std::size_t start = out.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            ++digits[inFraction ? 1 : 0];
            if (inFraction || c != '0' || firstSignificant != std::string_view::npos) {
                if (firstSignificant == std::string_view::npos)
                    firstSignificant = i;
                out += c;
            }
        } else if (c == decimalSeparator && !inFraction) {
            inFraction = true;
            if (out.size() == start)
                out += '0';
            out += '.';
            firstSignificant = i;
        } else if (c != ' ' && c != thousands) {
            out.resize(start);
            return false;
        }
    }
    if (digits[0] + digits[1] == 0) {
        out.resize(start);
        return false;
    }
    if (out.size() == start)
        out += '0';
    if (out.back() == '.')
        out.pop_back();
    const bool zero = out.find_first_of("123456789", start) == std::string::npos;
    if (negative && !zero)
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(start), '-');
    return true;
}

std::optional<DateFormat> parseDateFormat(std::string_view format) {
    const std::string_view text = trimSpaces(format);
    std::string upper;
    for (const char c : text)
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    DateFormat result;
    std::string_view order(upper);
    if (order.size() == 6 && order.substr(3) == "HNS") {
        result.withTime = true;
        order = order.substr(0, 3);
    }
    if (order != "MDY" && order != "DMY" && order != "YMD")
        return std::nullopt;
    for (int i = 0; i < 3; ++i)
        result.order[i] = order[static_cast<std::size_t>(i)];
    return result;
}

namespace {

constexpr int MaxParts = 6;

struct DigitRun {
    std::string_view digits;
};

// Spreads the runs of digits over the parts from part on: each run is one
// part of one or two digits (a year of two or four), or several parts of two
// digits each written together (a year among them of two or four).
bool spreadRuns(const DigitRun* runs, int runCount, int part, int parts, int yearPart,
                std::array<int, MaxParts>& values, std::array<int, MaxParts>& widths) {
    if (runCount == 0)
        return part == parts;
    const std::string_view d = runs[0].digits;
    for (int covered = 1; part + covered <= parts; ++covered) {
        const bool coversYear = yearPart >= part && yearPart < part + covered;
        std::size_t expected = static_cast<std::size_t>(2 * covered);
        bool fits = d.size() == expected || (coversYear && d.size() == expected + 2);
        if (covered == 1 && !coversYear && d.size() == 1)
            fits = true;
        if (!fits)
            continue;
        std::size_t at = 0;
        for (int p = part; p < part + covered; ++p) {
            std::size_t width = 2;
            if (covered == 1)
                width = d.size();
            else if (p == yearPart && d.size() == expected + 2)
                width = 4;
            int value = 0;
            for (std::size_t k = 0; k < width; ++k)
                value = value * 10 + (d[at + k] - '0');
            values[static_cast<std::size_t>(p)] = value;
            widths[static_cast<std::size_t>(p)] = static_cast<int>(width);
            at += width;
        }
        if (spreadRuns(runs + 1, runCount - 1, part + covered, parts, yearPart, values, widths))
            return true;
    }
    return false;
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr std::array<int, 12> Days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : Days[static_cast<std::size_t>(month - 1)];
}

void appendPadded(std::string& out, int value, int width) {
    char digits[4];
    for (int i = width - 1; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out.append(digits, static_cast<std::size_t>(width));
}

} // namespace

bool convertDate(std::string_view raw, const DateFormat& format, int cutoff, std::string& out) {
    const std::string_view text = trimSpaces(raw);
    if (text.empty())
        return true;
    std::array<DigitRun, MaxParts + 1> runs{};
    int runCount = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (!isDigit(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && isDigit(text[end]))
            ++end;
        if (runCount == MaxParts)
            return false;
        runs[static_cast<std::size_t>(runCount++)].digits = text.substr(i, end - i);
        i = end;
    }
    const int parts = format.withTime ? 6 : 3;
    int yearPart = 0;
    while (format.order[yearPart] != 'Y')
        ++yearPart;
    std::array<int, MaxParts> values{};
    std::array<int, MaxParts> widths{};
    if (!spreadRuns(runs.data(), runCount, 0, parts, yearPart, values, widths))
        return false;
    int year = 0, month = 0, day = 0;
    for (int p = 0; p < 3; ++p) {
        const int value = values[static_cast<std::size_t>(p)];
        switch (format.order[p]) {
        case 'Y':
            year = value;
            if (widths[static_cast<std::size_t>(p)] == 2)
                year += value < cutoff ? 2000 : 1900;
            else if (widths[static_cast<std::size_t>(p)] != 4)
                return false;
            break;
        case 'M':
            month = value;
            break;
        default:
            day = value;
            break;
        }
    }
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return false;
    if (format.withTime && (values[3] > 23 || values[4] > 59 || values[5] > 59))
        return false;
    appendPadded(out, year, 4);
    out += '-';
    appendPadded(out, month, 2);
    out += '-';
    appendPadded(out, day, 2);
    if (format.withTime) {
        for (int p = 3; p < 6; ++p) {
            out += p == 3 ? ' ' : ':';
            appendPadded(out, values[static_cast<std::size_t>(p)], 2);
        }
    }
    return true;
}

} // namespace ambrel::import
