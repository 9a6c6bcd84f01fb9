#include "import/ValueConversion.h"

#include "services/Cp1252Utf8.h"
#include "services/ValueConversion.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>

namespace ambrel::import {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// trimSpaces without a call for the values that have no space to trim,
// nearly all of them.
std::string_view trimmed(std::string_view text) {
    if (!text.empty() && text.front() != ' ' && text.back() != ' ')
        return text;
    return trimSpaces(text);
}

bool isAscii(std::string_view text) {
    std::uint64_t bits = 0;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        bits |= word;
    }
    for (; i < text.size(); ++i)
        bits |= static_cast<unsigned char>(text[i]);
    return (bits & 0x8080808080808080ULL) == 0;
}

// The number most files hold: digits with at most one decimal separator
// between them and no leading zero, written as it stands with '.'. False
// (nothing written) for any other text.
bool appendPlainNumber(std::string_view text, char decimalSeparator, std::string& out) {
    if (text.empty() || text.front() < '1' || text.front() > '9' || !isDigit(text.back()))
        return false;
    std::size_t separator = std::string_view::npos;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        if (isDigit(text[i]))
            continue;
        if (text[i] != decimalSeparator || separator != std::string_view::npos)
            return false;
        separator = i;
    }
    const std::size_t start = out.size();
    out.append(text);
    if (separator != std::string_view::npos)
        out[start + separator] = '.';
    return true;
}

} // namespace

void convertText(std::string_view raw, TextFormat format, bool utf8Source, std::string& out) {
    const std::string_view text = format == TextFormat::Trim ? trimmed(raw) : raw;
    if (utf8Source || isAscii(text))
        out.append(text);
    else
        appendCp1252AsUtf8(out, text);
}

bool convertNumber(std::string_view raw, char decimalSeparator, std::string& out) {
    std::string_view text = trimmed(raw);
    if (text.empty() || appendPlainNumber(text, decimalSeparator, out))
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
    // At most a sign, a leading zero and the text's own characters.
    const std::size_t start = out.size();
    out.resize(start + text.size() + 2);
    char* const first = out.data() + start + 1;
    char* at = first;
    bool inFraction = false;
    bool anyDigit = false;
    bool nonZero = false;
    for (const char c : text) {
        if (isDigit(c)) {
            anyDigit = true;
            nonZero = nonZero || c != '0';
            // Leading zeros of the whole part are dropped.
            if (inFraction || c != '0' || at != first)
                *at++ = c;
        } else if (c == decimalSeparator && !inFraction) {
            inFraction = true;
            if (at == first)
                *at++ = '0';
            *at++ = '.';
        } else if (c != ' ' && c != thousands) {
            out.resize(start);
            return false;
        }
    }
    if (!anyDigit) {
        out.resize(start);
        return false;
    }
    if (at == first)
        *at++ = '0';
    if (at[-1] == '.')
        --at;
    char* begin = first;
    if (negative && nonZero)
        *--begin = '-';
    const std::size_t length = static_cast<std::size_t>(at - begin);
    if (begin != out.data() + start)
        std::memmove(out.data() + start, begin, length);
    out.resize(start + length);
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

// Two decimal digits of 0..99 from a table, without dividing digit by digit.
char* writeTwoDigits(char* at, int value) {
    static constexpr auto Pairs = [] {
        std::array<char, 200> pairs{};
        for (int v = 0; v < 100; ++v) {
            pairs[static_cast<std::size_t>(2 * v)] = static_cast<char>('0' + v / 10);
            pairs[static_cast<std::size_t>(2 * v + 1)] = static_cast<char>('0' + v % 10);
        }
        return pairs;
    }();
    std::memcpy(at, Pairs.data() + 2 * value, 2);
    return at + 2;
}

// The common form: one run of digits per part, each of one or two digits (a
// year of two or four).
bool runsArePartsEach(const DigitRun* runs, const int* runValues, int runCount, int parts,
                      int yearPart, std::array<int, MaxParts>& values,
                      std::array<int, MaxParts>& widths) {
    if (runCount != parts)
        return false;
    for (int p = 0; p < parts; ++p) {
        const std::size_t width = runs[p].digits.size();
        const bool fits = p == yearPart ? width == 2 || width == 4 : width <= 2;
        if (!fits)
            return false;
        values[static_cast<std::size_t>(p)] = runValues[p];
        widths[static_cast<std::size_t>(p)] = static_cast<int>(width);
    }
    return true;
}

// A date's values, as written (the year with its century).
struct DateParts {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The layout nearly every date of a file has: each part written with two
// digits, the year with four, one separator between parts. With the format
// fixed at compile time the reading unrolls into straight code.
template <int YearAt, int MonthAt, bool WithTime> bool readUsual(const char* at, DateParts& date) {
    constexpr int Parts = WithTime ? 6 : 3;
    int values[Parts];
    bool wrong = false;
    for (int p = 0; p < Parts; ++p) {
        const int width = p == YearAt ? 4 : 2;
        if (p > 0)
            wrong |= isDigit(*at++);
        int value = 0;
        for (int k = 0; k < width; ++k) {
            const auto digit = static_cast<unsigned>(*at++ - '0');
            wrong |= digit > 9;
            value = value * 10 + static_cast<int>(digit);
        }
        values[p] = value;
    }
    date.year = values[YearAt];
    date.month = values[MonthAt];
    date.day = values[3 - YearAt - MonthAt];
    if constexpr (WithTime) {
        date.hour = values[3];
        date.minute = values[4];
        date.second = values[5];
    }
    return !wrong;
}

template <bool WithTime>
bool readUsualInOrder(std::string_view order, const char* at, DateParts& date) {
    if (order == "YMD")
        return readUsual<0, 1, WithTime>(at, date);
    if (order == "MDY")
        return readUsual<2, 0, WithTime>(at, date);
    if (order == "DMY")
        return readUsual<2, 1, WithTime>(at, date);
    return false;
}

// Reads a date of the usual layout; false when the text has another one.
bool readUsualLayout(std::string_view text, const DateFormat& format, DateParts& date) {
    const std::string_view order(format.order, 3);
    if (format.withTime)
        return text.size() == 19 && readUsualInOrder<true>(order, text.data(), date);
    return text.size() == 10 && readUsualInOrder<false>(order, text.data(), date);
}

// Finds the runs of digits and spreads them over the parts.
bool readAnyLayout(std::string_view text, const DateFormat& format, int cutoff, DateParts& date) {
    // One pass over the text: the runs of digits and the value of each.
    DigitRun runs[MaxParts];
    int runValues[MaxParts];
    int runCount = 0;
    const char* const chars = text.data();
    for (std::size_t i = 0; i < text.size();) {
        if (!isDigit(chars[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        int value = 0;
        for (; i < text.size() && isDigit(chars[i]); ++i) {
            if (i - start < 9)
                value = value * 10 + (chars[i] - '0');
        }
        if (runCount == MaxParts)
            return false;
        runs[runCount].digits = text.substr(start, i - start);
        runValues[runCount++] = value;
    }
    const int parts = format.withTime ? 6 : 3;
    int yearPart = 0;
    while (yearPart < 2 && format.order[yearPart] != 'Y')
        ++yearPart;
    std::array<int, MaxParts> values{};
    std::array<int, MaxParts> widths{};
    if (!runsArePartsEach(runs, runValues, runCount, parts, yearPart, values, widths) &&
        !spreadRuns(runs, runCount, 0, parts, yearPart, values, widths))
        return false;
    for (int p = 0; p < 3; ++p) {
        const int value = values[static_cast<std::size_t>(p)];
        switch (format.order[p]) {
        case 'Y':
            date.year = value;
            if (widths[static_cast<std::size_t>(p)] == 2)
                date.year += value < cutoff ? 2000 : 1900;
            else if (widths[static_cast<std::size_t>(p)] != 4)
                return false;
            break;
        case 'M':
            date.month = value;
            break;
        default:
            date.day = value;
            break;
        }
    }
    date.hour = values[3];
    date.minute = values[4];
    date.second = values[5];
    return true;
}

// Appends the date as ISO 8601 text; false when it does not exist.
bool appendIso(const DateParts& date, bool withTime, std::string& out) {
    if (date.year < 1 || date.month < 1 || date.month > 12 || date.day < 1 ||
        date.day > daysInMonth(date.year, date.month))
        return false;
    if (withTime && (date.hour > 23 || date.minute > 59 || date.second > 59))
        return false;
    char iso[20];
    char* at = writeTwoDigits(writeTwoDigits(iso, date.year / 100), date.year % 100);
    *at++ = '-';
    at = writeTwoDigits(at, date.month);
    *at++ = '-';
    at = writeTwoDigits(at, date.day);
    if (withTime) {
        *at++ = ' ';
        at = writeTwoDigits(at, date.hour);
        *at++ = ':';
        at = writeTwoDigits(at, date.minute);
        *at++ = ':';
        at = writeTwoDigits(at, date.second);
    }
    out.append(iso, static_cast<std::size_t>(at - iso));
    return true;
}

} // namespace

bool convertDate(std::string_view raw, const DateFormat& format, int cutoff, std::string& out) {
    const std::string_view text = trimmed(raw);
    if (text.empty())
        return true;
    DateParts date;
    if (!readUsualLayout(text, format, date) && !readAnyLayout(text, format, cutoff, date))
        return false;
    return appendIso(date, format.withTime, out);
}

} // namespace ambrel::import
