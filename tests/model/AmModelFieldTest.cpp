#include "model/AmModelField.h"

#include <gtest/gtest.h>

using namespace ambrel;

namespace {

TEST(AmModelFieldTest, NewFieldHasTheDefaults) {
    const AmModelField f;
    EXPECT_EQ(f.Typ_FR(), "Text");
    EXPECT_EQ(f.Repeat_FR(), "No");
    EXPECT_EQ(f.Start, 1);
    EXPECT_EQ(f.Length, 1);
    EXPECT_EQ(f.Section, 1);
    EXPECT_EQ(f.Line, 0);
    EXPECT_EQ(f.DelimFieldNo, 0);
    EXPECT_EQ(f.FileDelimFieldNo, 0);
    EXPECT_TRUE(f.Name.empty() && f.Format.empty() && f.Delimiter_FR.empty() &&
                f.DelimTextQual_FR.empty());
}

TEST(AmModelFieldTest, FriendlyTypeReadsTheFirstLetter) {
    const std::pair<const char*, const char*> cases[] = {
        {"date", "D"}, {"Numeric", "N"}, {"v", "V"}, {"text", "T"}, {"Raw", "T"}, {"", "T"}};
    for (const auto& [friendly, code] : cases) {
        AmModelField f;
        f.Typ = "N";
        f.Typ_FR(friendly);
        EXPECT_EQ(f.Typ, code) << friendly;
    }
}

TEST(AmModelFieldTest, UnknownCodeReadsAsText) {
    AmModelField f;
    f.FieldPropertyLet(1, "x");
    EXPECT_EQ(f.Typ, "x");
    EXPECT_EQ(f.Typ_FR(), "Text");
    f.Typ = 'd';
    EXPECT_EQ(f.Typ_FR(), "Date");
}

TEST(AmModelFieldTest, FriendlyRepeatIsTrueOnlyForY) {
    AmModelField f;
    f.Repeat_FR("yes");
    EXPECT_TRUE(f.Repeat);
    EXPECT_EQ(f.Repeat_FR(), "Yes");
    f.Repeat_FR("True");
    EXPECT_FALSE(f.Repeat);
}

TEST(AmModelFieldTest, PropertyLetIgnoresValuesItCannotConvert) {
    AmModelField f;
    f.FieldPropertyLet(6, "12");
    EXPECT_EQ(f.Start, 12);
    f.FieldPropertyLet(6, "abc");
    f.FieldPropertyLet(6, "40000");
    EXPECT_EQ(f.Start, 12);
    f.FieldPropertyLet(3, "True");
    EXPECT_TRUE(f.Repeat);
    f.FieldPropertyLet(12, "x");
    f.FieldPropertyLet(-1, "x");
    EXPECT_EQ(f.Name, "");
}

TEST(AmModelFieldTest, PropertyGetAndLetUseOneIndexTable) {
    AmModelField source;
    source.Name = "Amount";
    source.Typ = "N";
    source.Format = ',';
    source.Repeat = true;
    source.Section = 2;
    source.Line = -1;
    source.Start = 10;
    source.Length = 8;
    source.DelimFieldNo = -2;
    source.Delimiter_FR = "{TAB}";
    source.DelimTextQual_FR = "{DQUOTE}";
    source.FileDelimFieldNo = 4;

    AmModelField copy;
    for (std::int16_t i = 0; i < AmModelField::PropertyCount; ++i)
        copy.FieldPropertyLet(i, source.FieldPropertyGet(i));
    for (std::int16_t i = 0; i < AmModelField::PropertyCount; ++i)
        EXPECT_EQ(copy.FieldPropertyGet(i), source.FieldPropertyGet(i)) << i;

    EXPECT_EQ(source.FieldPropertyGet(3), Variant::boolean(true));
    EXPECT_EQ(source.FieldPropertyGet(12), Variant::text(""));
}

TEST(AmModelFieldTest, CopyIsIndependent) {
    AmModelField a;
    a.Name = "first";
    AmModelField b;
    b.CopyFrom(a);
    a.Name = "changed";
    EXPECT_EQ(b.Name, "first");
    b.ClearValues();
    EXPECT_EQ(b.Name, "");
    EXPECT_EQ(b.Typ, "T");
}

} // namespace
