/*
 * Converts between Windows-1252 bytes and QString, one byte to one character in each direction.
 * Bytes 0x80..0x9F go through the HighControls table; every other byte keeps its value as its code
 * point. The way back uses a reverse map built from the same table, so the two stay in step.
 */
#include "Cp1252.h"

#include <array>
#include <unordered_map>

namespace ambrel {

namespace {

// Unicode code points of the bytes 0x80..0x9F; the rest of the page equals Latin-1.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Built once, on first use, with function-local static initialisation; table entry i maps back to
// byte 0x80 + i.
const std::unordered_map<char16_t, char>& reverseHighControls() {
    static const auto map = [] {
        std::unordered_map<char16_t, char> m;
        for (std::size_t i = 0; i < HighControls.size(); ++i)
            m.emplace(HighControls[i], static_cast<char>(0x80 + i));
        return m;
    }();
    return map;
}

} // namespace

QString toQString(const std::string& text) {
    // Sized to the byte count; each byte writes exactly one QChar, so every slot is filled. For
    // example, byte 0xE9 becomes U+00E9.
    QString result(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    QChar* out = result.data();
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = (byte >= 0x80 && byte < 0xA0) ? QChar(HighControls[byte - 0x80]) : QChar(byte);
    }
    return result;
}

std::string fromQString(const QString& text) {
    std::string result;
    result.reserve(static_cast<std::size_t>(text.size()));
    const auto& reverse = reverseHighControls();
    for (const QChar qc : text) {
        const char16_t u = qc.unicode();
        // The table is looked up first. A code in 0x80..0x9F that is not in the table fails both
        // tests and becomes '?', as does anything above 0xFF, such as U+0100.
        if (const auto it = reverse.find(u); it != reverse.end())
            result.push_back(it->second);
        else if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
            result.push_back(static_cast<char>(u));
        else
            result.push_back('?');
    }
    return result;
}

} // namespace ambrel
