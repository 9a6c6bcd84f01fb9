/*
 * Turns the import's text values into PostgreSQL COPY data. For the binary format a caller writes
 * header, then appendRecordStart and one appendValue per column for each record, then trailer.
 * Each value becomes a 4-byte big-endian length and bytes: numeric digit groups, 8-byte integers,
 * or days and microseconds from 2000-01-01. A false return means the text does not fit the column
 * type, and each converter returns false before appending anything. appendCopyTextValue writes one
 * value for the text format instead.
 */
#include "PostgresCopyFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <vector>

namespace ambrel::import {

namespace pgbinary {

namespace {

// Days and microseconds count from PostgreSQL's epoch, 2000-01-01.
constexpr std::int64_t DaysFrom1970To2000 = 10957;
constexpr std::int64_t MicrosPerDay = 86'400'000'000;
constexpr std::uint16_t NumericPositive = 0x0000;
constexpr std::uint16_t NumericNegative = 0x4000;

// The low `bytes` bytes of value, most significant first, as the protocol has them.
inline void putBigEndian(char* to, std::uint64_t value, int bytes) {
    // The low bytes are shifted to the top and the word byte-swapped, so on a little-endian host
    // memory starts with them, most significant first: 0x1234 with bytes 2 writes 12 34.
    const std::uint64_t big = __builtin_bswap64(value << (64 - 8 * bytes));
    std::memcpy(to, &big, static_cast<std::size_t>(bytes));
}

inline void appendBigEndian(std::string& out, std::uint64_t value, int bytes) {
    char raw[8];
    putBigEndian(raw, value, bytes);
    out.append(raw, static_cast<std::size_t>(bytes));
}

void appendLength(std::string& out, std::size_t length) {
    appendBigEndian(out, static_cast<std::uint32_t>(length), 4);
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years count from March, so January and February belong to the year before and a leap day
    // ends the counted year; 1970-01-01 traces to y 1969, era 4, yoe 369, doy 306, doe 135080, and
    // 4*146097+135080-719468 = 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

bool leapYear(std::int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Reads exactly `width` digits at `at` into value.
bool digitsAt(std::string_view text, std::size_t at, std::size_t width, unsigned& value) {
    // Checked before reading, so short text fails instead of reading past its end.
    if (at + width > text.size())
        return false;
    value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
    }
    return true;
}

// "YYYY-MM-DD" as days since PostgreSQL's epoch.
bool parseDate(std::string_view text, std::int64_t& days) {
    unsigned y = 0, m = 0, d = 0;
    if (!digitsAt(text, 0, 4, y) || text.size() < 10 || text[4] != '-' || text[7] != '-' ||
        !digitsAt(text, 5, 2, m) || !digitsAt(text, 8, 2, d))
        return false;
    static constexpr unsigned MonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12 || d < 1)
        return false;
    // February gets its leap day only in leap years: 2024-02-29 passes, 2023-02-29 fails.
    if (d > MonthDays[m - 1] + (m == 2 && leapYear(y) ? 1 : 0))
        return false;
    // Subtracting 10957 makes 2000-01-01 day 0 and 1999-12-31 day -1.
    days = daysFromCivil(y, m, d) - DaysFrom1970To2000;
    return true;
}

bool appendDate(std::string& out, std::string_view text) {
    std::int64_t days = 0;
    if (text.size() != 10 || !parseDate(text, days))
        return false;
    appendLength(out, 4);
    // Days go out as a signed 32-bit value in two's complement, so -1 is FF FF FF FF.
    appendBigEndian(out, static_cast<std::uint32_t>(static_cast<std::int32_t>(days)), 4);
    return true;
}

// "YYYY-MM-DD HH:MM:SS" as microseconds since PostgreSQL's epoch.
bool appendTimestamp(std::string& out, std::string_view text) {
    std::int64_t days = 0;
    unsigned h = 0, m = 0, s = 0;
    // A ' ' or 'T' separates date and time; fractional seconds, zones and hour 24 are refused.
    if (text.size() != 19 || !parseDate(text, days) || (text[10] != ' ' && text[10] != 'T') ||
        text[13] != ':' || text[16] != ':' || !digitsAt(text, 11, 2, h) ||
        !digitsAt(text, 14, 2, m) || !digitsAt(text, 17, 2, s) || h > 23 || m > 59 || s > 59)
        return false;
    const std::int64_t micros =
        days * MicrosPerDay + (static_cast<std::int64_t>(h) * 3600 + m * 60 + s) * 1'000'000;
    appendLength(out, 8);
    appendBigEndian(out, static_cast<std::uint64_t>(micros), 8);
    return true;
}

bool appendBigint(std::string& out, std::string_view text) {
    std::int64_t value = 0;
    // from_chars must use the whole text, so a '+' sign, spaces, "12x" and values beyond 64 bits
    // are refused.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return false;
    appendLength(out, 8);
    appendBigEndian(out, static_cast<std::uint64_t>(value), 8);
    return true;
}

bool allDigits(std::string_view text) {
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// "1.5e-3" as "0.0015": the decimal point moved by the exponent, keeping as
// many decimals as PostgreSQL shows for such a number.
bool withoutExponent(std::string_view text, std::string& plain) {
    const std::size_t e = text.find_first_of("eE");
    int exponent = 0;
    std::string_view digits = text.substr(e + 1);
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
    if (error != std::errc() || end != digits.data() + digits.size() || exponent > 1000 ||
        exponent < -1000)
        return false;
    const std::string_view mantissa = text.substr(0, e);
    if (mantissa.empty() || mantissa == ".")
        return false;
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    std::string all(mantissa.substr(0, point));
    if (point < mantissa.size())
        all += mantissa.substr(point + 1);
    const long shifted = static_cast<long>(point) + exponent;
    // "1.5e-3" has digits "15" and shift -2, giving "0.0015"; "12e2" shifts 4, giving "1200";
    // "1.25e1" shifts 2, giving "12.5". Stray characters left in the digits are refused later by
    // allDigits.
    if (shifted <= 0)
        plain = "0." + std::string(static_cast<std::size_t>(-shifted), '0') + all;
    else if (static_cast<std::size_t>(shifted) >= all.size())
        plain = all + std::string(static_cast<std::size_t>(shifted) - all.size(), '0');
    else
        plain = all.substr(0, static_cast<std::size_t>(shifted)) + "." +
                all.substr(static_cast<std::size_t>(shifted));
    return true;
}

// A decimal ("-12.50", "1.5e-3") as PostgreSQL's numeric: base-10000 digit
// groups aligned on the decimal point, the weight of the first group, the
// sign, and the number of decimals shown.
bool appendNumeric(std::string& out, std::string_view text) {
    // The sign is taken off first so the exponent and digit checks see digits only; "-1e3" becomes
    // negative 1000.
    const bool negative = !text.empty() && text.front() == '-';
    if (negative || (!text.empty() && text.front() == '+'))
        text.remove_prefix(1);
    std::string plain;
    if (text.find_first_of("eE") != std::string_view::npos) {
        if (!withoutExponent(text, plain))
            return false;
        text = plain;
    }
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (whole.empty() && fraction.empty())
        return false;
    if (!allDigits(whole) || !allDigits(fraction))
        return false;
    constexpr std::size_t MaxScale = 0x3FFF;
    if (fraction.size() > MaxScale)
        return false;

    // Pad the whole part on the left and the fraction on the right to groups
    // of four; short numbers keep their groups on the stack.
    std::array<std::uint16_t, 32> local{};
    thread_local std::vector<std::uint16_t> large;
    std::uint16_t* groups = local.data();
    // Each side needs at most one group per four digits, rounded up; longer numbers use the
    // thread's reused vector.
    if (const std::size_t most = (whole.size() + 3) / 4 + (fraction.size() + 3) / 4;
        most > local.size()) {
        large.resize(most);
        groups = large.data();
    }
    std::size_t made = 0;
    // The whole part is padded on the left to a multiple of four: "12345" gets lead 3, so its
    // groups are 1 and 2345.
    const std::size_t lead = (4 - whole.size() % 4) % 4;
    unsigned group = 0;
    std::size_t filled = lead;
    const auto take = [&](char c) {
        group = group * 10 + static_cast<unsigned>(c - '0');
        if (++filled == 4) {
            groups[made++] = static_cast<std::uint16_t>(group);
            group = 0;
            filled = 0;
        }
    };
    for (char c : whole)
        take(c);
    const auto wholeGroups = static_cast<int>(made);
    for (char c : fraction)
        take(c);
    // A partial fraction group is padded on the right, so ".5" gives the group 5000.
    if (filled > 0) {
        for (; filled < 4; ++filled)
            group *= 10;
        groups[made++] = static_cast<std::uint16_t>(group);
    }

    // Weight is the power of 10000 of the first group. Leading zero groups are dropped and lower
    // it, so "0.0001" keeps group 1 with weight -1; trailing zero groups are dropped without
    // changing the value.
    int weight = wholeGroups - 1;
    std::size_t first = 0;
    while (first < made && groups[first] == 0) {
        ++first;
        --weight;
    }
    std::size_t last = made;
    while (last > first && groups[last - 1] == 0)
        --last;
    const bool zero = first == last;
    // Zero has no groups, weight 0 and a positive sign, so "-0.00" is written as plain zero.
    if (zero)
        weight = 0;

    // Length, then count, weight, sign and scale, then the groups, written in place.
    const std::size_t count = last - first;
    const std::size_t at = out.size();
    // This makes room for 4 bytes of length, 8 of header and 2 per group. "-12.50" has groups 12
    // and 5000, weight 0, negative sign and scale 2: 12 bytes after the length.
    out.resize(at + 4 + 8 + 2 * count);
    char* to = out.data() + at;
    putBigEndian(to, 8 + 2 * count, 4);
    putBigEndian(to + 4, count, 2);
    putBigEndian(to + 6, static_cast<std::uint16_t>(static_cast<std::int16_t>(weight)), 2);
    putBigEndian(to + 8, negative && !zero ? NumericNegative : NumericPositive, 2);
    putBigEndian(to + 10, fraction.size(), 2);
    for (std::size_t g = first; g < last; ++g)
        putBigEndian(to + 12 + 2 * (g - first), groups[g], 2);
    return true;
}

} // namespace

std::string_view header() {
    // sizeof less one drops only the literal's terminating NUL; the zero bytes inside belong to
    // the header.
    static constexpr char Header[] = "PGCOPY\n\377\r\n\0\0\0\0\0\0\0\0\0";
    return {Header, sizeof Header - 1};
}

std::string_view trailer() {
    return {"\377\377", 2};
}

void appendRecordStart(std::string& out, std::size_t count) {
    appendBigEndian(out, count, 2);
}

bool appendValue(std::string& out, ColumnType type, std::string_view value) {
    // An empty value is written as length 0xFFFFFFFF with no data, the binary format's NULL, so a
    // missing value becomes NULL in every column type.
    if (value.empty()) {
        appendBigEndian(out, 0xFFFFFFFFu, 4);
        return true;
    }
    switch (type) {
    case ColumnType::Numeric:
        return appendNumeric(out, value);
    case ColumnType::Integer:
        return appendBigint(out, value);
    case ColumnType::Date:
        return appendDate(out, value);
    case ColumnType::Timestamp:
        return appendTimestamp(out, value);
    case ColumnType::Text:
        break;
    }
    appendLength(out, value.size());
    out.append(value);
    return true;
}

} // namespace pgbinary

void appendCopyTextValue(std::string& out, std::string_view value) {
    if (value.empty()) {
        // \N is the text format's NULL marker, so an empty value is NULL here too.
        out += "\\N";
        return;
    }
    std::size_t plain = 0;
    // Runs without special characters are appended whole; plain marks the start of the run not yet
    // written, and each backslash, newline, carriage return or tab becomes its escape.
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        const char* escape = c == '\\'   ? "\\\\"
                             : c == '\n' ? "\\n"
                             : c == '\r' ? "\\r"
                             : c == '\t' ? "\\t"
                                         : nullptr;
        if (!escape)
            continue;
        out.append(value.substr(plain, i - plain));
        out += escape;
        plain = i + 1;
    }
    out.append(value.substr(plain));
}

} // namespace ambrel::import
