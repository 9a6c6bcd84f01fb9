#include "platform/qt/Cp1252.h"

#include <gtest/gtest.h>

namespace ambrel::testing {
namespace {

TEST(Cp1252, EveryByteGoesToQtAndBackUnchanged) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const QString shown = toQString(all);
    ASSERT_EQ(shown.size(), 256);
    EXPECT_EQ(fromQString(shown), all);
}

struct CharCase {
    unsigned char byte;
    char16_t unicode;
};

TEST(Cp1252, BytesMapToTheirCharacters) {
    // The euro sign and typographic quotes live in 0x80..0x9F; the undefined
    // bytes there keep the control character of their own code.
    for (const CharCase c :
         {CharCase{0x80, u'\u20AC'}, CharCase{0x81, u'\u0081'}, CharCase{0x93, u'\u201C'},
          CharCase{0x9F, u'\u0178'}, CharCase{0xA0, u'\u00A0'}, CharCase{0xE9, u'\u00E9'},
          CharCase{0x41, u'A'}}) {
        const std::string byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(toQString(byte), QString(QChar(c.unicode))) << int(c.byte);
        EXPECT_EQ(fromQString(QString(QChar(c.unicode))), byte) << int(c.byte);
    }
}

TEST(Cp1252, CharactersOutsideThePageBecomeQuestionMarks) {
    // U+0080 has no byte: 0x80 is the euro sign. Greek and a surrogate pair neither.
    EXPECT_EQ(fromQString(QString::fromUtf8("a\u0080b\u03A9c\U0001F600")), "a?b?c??");
}

} // namespace
} // namespace ambrel::testing
