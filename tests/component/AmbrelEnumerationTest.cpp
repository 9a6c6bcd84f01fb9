/*
 * Builds one Ambrel whose model, reached through modelOf, is filled with every parameter plus one
 * marker and one field, then reads each value back by position through ParameterPropertyGet,
 * MarkerPropertyGet and FieldPropertyGet. Each row pairs a position with the Variant expected
 * there. The position one past the reported count, and -1, are both expected to give empty text.
 * The last test checks that a marker or field number outside the list reads from a blank object
 * with its own defaults.
 */
#include <ambrel/Ambrel.h>

#include "component/DesignerModel.h"
#include "model/AmModel.h"

#include <gtest/gtest.h>

using namespace ambrel;

namespace {

// One position and the Variant expected at it; the index is streamed into each failing EXPECT so
// the message names the position.
struct Row {
    std::int16_t index;
    Variant expected;
};

class AmbrelEnumerationTest : public ::testing::Test {
protected:
    // Every value is distinct, so each expected Variant can match only one position.
    void SetUp() override {
        AmModel& m = modelOf(a);
        m.ModelFile = "m.amm";
        m.ModelDescription = "desc";
        m.SourceFile = "s.txt";
        m.DestDBConnect = "conn";
        m.DestDBFile = "db.mdb";
        m.DestTable = "table";
        m.LogFile = "log";
        m.Append = true;
        m.ShowWarnings = false;
        m.YY1900Cutoff = 45;
        // ImportType is a single character and is expected back as the one-letter text "D" at
        // position 10.
        m.ImportType = 'D';
        m.Delimiter_FR = "{TAB}";
        m.DelimTextQual_FR = "{DQUOTE}";
        m.Where = "x > 1";

        AmModelMarker mk;
        mk.Section = 2;
        mk.Str = "Page ###";
        mk.Typ = 'H';
        m.AddMarker(mk);

        AmModelField f;
        f.Name = "Amount";
        f.Typ = 'N';
        f.Format = ',';
        f.Repeat = true;
        f.Section = 2;
        // A negative Line checks that field position 5 carries the sign through unchanged.
        f.Line = -1;
        f.Start = 10;
        f.Length = 8;
        f.DelimFieldNo = 3;
        f.Delimiter_FR = "{SPACE}";
        // Assigned from a char literal, yet read back as the text "'" at field position 10.
        f.DelimTextQual_FR = '\'';
        f.FileDelimFieldNo = 5;
        m.AddField(f);
    }

    Ambrel a;
};

TEST_F(AmbrelEnumerationTest, ParametersInCanonicalOrder) {
    const Row rows[] = {
        {0, Variant::text("m.amm")},     {1, Variant::text("desc")},   {2, Variant::text("s.txt")},
        {3, Variant::text("conn")},      {4, Variant::text("db.mdb")}, {5, Variant::text("table")},
        {6, Variant::text("log")},       {7, Variant::boolean(true)},  {8, Variant::boolean(false)},
        {9, Variant::integer(45)},       {10, Variant::text("D")},     {11, Variant::text("{TAB}")},
        {12, Variant::text("{DQUOTE}")}, {13, Variant::text("x > 1")}, {14, Variant::text("")},
        {-1, Variant::text("")}};
    // The 14 parameters fill positions 0 to 13, so position 14 and position -1 both lie outside
    // and must read as empty text.
    EXPECT_EQ(a.ParameterPropertyCount(), 14);
    for (const Row& r : rows)
        EXPECT_EQ(a.ParameterPropertyGet(r.index), r.expected) << r.index;
}

TEST_F(AmbrelEnumerationTest, MarkerPropertiesInCanonicalOrder) {
    const Row rows[] = {{0, Variant::integer(2)},
                        {1, Variant::text("Page ###")},
                        {2, Variant::text("H")},
                        {3, Variant::text("")},
                        {-1, Variant::text("")}};
    EXPECT_EQ(a.MarkerCount(), 1);
    // Three marker properties: Section at 0, Str at 1 and Typ at 2, so position 3 is outside.
    EXPECT_EQ(a.MarkerPropertyCount(), 3);
    for (const Row& r : rows)
        EXPECT_EQ(a.MarkerPropertyGet(0, r.index), r.expected) << r.index;
}

TEST_F(AmbrelEnumerationTest, FieldPropertiesInCanonicalOrder) {
    const Row rows[] = {
        {0, Variant::text("Amount")},  {1, Variant::text("N")},  {2, Variant::text(",")},
        {3, Variant::boolean(true)},   {4, Variant::integer(2)}, {5, Variant::integer(-1)},
        {6, Variant::integer(10)},     {7, Variant::integer(8)}, {8, Variant::integer(3)},
        {9, Variant::text("{SPACE}")}, {10, Variant::text("'")}, {11, Variant::integer(5)},
        {12, Variant::text("")},       {-1, Variant::text("")}};
    EXPECT_EQ(a.FieldCount(), 1);
    // Twelve field properties fill positions 0 to 11, so position 12 is outside.
    EXPECT_EQ(a.FieldPropertyCount(), 12);
    for (const Row& r : rows)
        EXPECT_EQ(a.FieldPropertyGet(0, r.index), r.expected) << r.index;
}

TEST_F(AmbrelEnumerationTest, NumbersOutOfRangeGiveTheBlankObjects) {
    // MarkerCount() is 1 and the only marker is number 0, so this reads a blank marker: Section 1,
    // empty text and type "R", not the stored 2, "Page ###" and "H".
    EXPECT_EQ(a.MarkerPropertyGet(a.MarkerCount(), 0), Variant::integer(1));
    EXPECT_EQ(a.MarkerPropertyGet(a.MarkerCount(), 1), Variant::text(""));
    EXPECT_EQ(a.MarkerPropertyGet(a.MarkerCount(), 2), Variant::text("R"));
    // Field -1 is below the list; the blank field has type "T" and Repeat false.
    EXPECT_EQ(a.FieldPropertyGet(-1, 1), Variant::text("T"));
    EXPECT_EQ(a.FieldPropertyGet(-1, 3), Variant::boolean(false));
}

} // namespace
