/*
 * Covers AmModel's field and marker lists, its parameter defaults, parameter access by index and
 * by _FR text, CopyFrom and LoadModelParameterDefaults. Fields(i) and Markers(i) return handles to
 * the stored entries, so writing through a handle changes the model. An index out of range gives a
 * blank object rather than an error. FieldCount and MarkerCount can be assigned, and a smaller
 * count cuts the list to that length.
 */
#include "model/AmModel.h"

#include <ambrel/AmError.h>

#include <gtest/gtest.h>

using namespace ambrel;

namespace {

// Builds a field with every other member left at its default.
AmModelField fieldNamed(const std::string& name) {
    AmModelField f;
    f.Name = name;
    return f;
}

// Reads names only up to FieldCount, so a truncated list shows nothing past its count.
std::vector<std::string> fieldNames(const AmModel& m) {
    std::vector<std::string> names;
    for (int i = 0; i < m.FieldCount; ++i)
        names.push_back(m.Fields(i)->Name);
    return names;
}

TEST(AmModelTest, NewModelHasTheDefaults) {
    const AmModel m;
    EXPECT_EQ(m.FieldCount, 0);
    EXPECT_EQ(m.MarkerCount, 0);
    EXPECT_TRUE(m.ShowWarnings);
    EXPECT_FALSE(m.Append);
    EXPECT_EQ(m.ImportType, "F");
    EXPECT_EQ(m.YY1900Cutoff, 30);
    EXPECT_FALSE(m.IsDirty);
    // Index 0 of an empty list gives the blank field, and its Typ defaults to "T".
    EXPECT_EQ(m.Fields(0)->Name, "");
    EXPECT_EQ(m.Fields(0)->Typ, "T");
}

TEST(AmModelTest, AddFieldStoresIndependentCopies) {
    AmModel m;
    AmModelField f = fieldNamed("a");
    // AddField returns the new entry's index and stores its own copy, so the later change to f is
    // not seen. The handle from Fields(0) does reach the stored entry.
    EXPECT_EQ(m.AddField(f), 0);
    EXPECT_EQ(m.AddField(f), 1);
    f.Name = "changed";
    EXPECT_EQ(fieldNames(m), (std::vector<std::string>{"a", "a"}));
    m.Fields(0)->Name = "first";
    EXPECT_EQ(fieldNames(m), (std::vector<std::string>{"first", "a"}));
}

TEST(AmModelTest, SettingTheCountToZeroEmptiesTheList) {
    AmModel m;
    for (const char* name : {"x", "y", "z"})
        m.AddField(fieldNamed(name));
    // Setting the count to zero drops all three entries, so later adds start again at index 0.
    // Index 2 is then past the count and gives the blank field.
    m.FieldCount = 0;
    m.AddField(fieldNamed("p"));
    m.AddField(fieldNamed("q"));
    EXPECT_EQ(fieldNames(m), (std::vector<std::string>{"p", "q"}));
    EXPECT_EQ(m.Fields(2)->Name, "");
}

TEST(AmModelTest, DeleteFieldMovesTheRestDown) {
    AmModel m;
    for (const char* name : {"x", "y", "z"})
        m.AddField(fieldNamed(name));
    // Indexes 3 and -1 are both out of range, so each call returns false and the count stays 3.
    // Deleting index 0 moves y and z down to 0 and 1.
    EXPECT_FALSE(m.DeleteField(3));
    EXPECT_FALSE(m.DeleteField(-1));
    EXPECT_EQ(m.FieldCount, 3);
    EXPECT_TRUE(m.DeleteField(0));
    EXPECT_EQ(fieldNames(m), (std::vector<std::string>{"y", "z"}));
}

TEST(AmModelTest, OutOfRangeIndexesGiveTheBlankObjects) {
    AmModel m;
    AmModelMarker mk;
    mk.Str = "X";
    m.AddMarker(mk);
    EXPECT_EQ(m.Markers(0)->Str, "X");
    // Two different out-of-range indexes give the very same blank object, as the handle comparison
    // shows.
    EXPECT_EQ(m.Markers(1), m.Markers(-5));
    EXPECT_EQ(m.Markers(1)->Str, "");
    EXPECT_TRUE(m.DeleteMarker(0));
    EXPECT_EQ(m.MarkerCount, 0);
    EXPECT_FALSE(m.DeleteMarker(0));
}

TEST(AmModelTest, AHeldMarkerOutlivesItsListEntry) {
    AmModel m;
    m.AddMarker(AmModelMarker());
    // The held handle keeps the old marker alive after the count is cut. Writing to it does not
    // touch the new marker at index 0.
    auto held = m.Markers(0);
    m.MarkerCount = 0;
    m.AddMarker(AmModelMarker());
    held->Str = "still valid";
    EXPECT_EQ(m.Markers(0)->Str, "");
}

TEST(AmModelTest, AddRefusesToPassTheSixteenBitCount) {
    AmModel m;
    // 32767 is the largest count. Adding past it throws AmError, and the count stays at 32767.
    m.FieldCount = 32767;
    EXPECT_THROW(m.AddField(AmModelField()), AmError);
    EXPECT_EQ(m.FieldCount, 32767);
}

TEST(AmModelTest, FriendlyImportType) {
    const std::pair<const char*, const char*> cases[] = {
        {"delimited", "D"}, {"Fixed", "F"}, {"x", "F"}, {"", "F"}};
    for (const auto& [friendly, code] : cases) {
        AmModel m;
        m.ImportType_FR(friendly);
        EXPECT_EQ(m.ImportType, code) << friendly;
    }
    AmModel m;
    m.ImportType = "d";
    EXPECT_EQ(m.ImportType_FR(), "Fixed");
    m.ImportType = "D";
    EXPECT_EQ(m.ImportType_FR(), "Delimited");
}

TEST(AmModelTest, FriendlyFlags) {
    AmModel m;
    // "y" is enough to set Append to true, and "No" sets ShowWarnings to false.
    m.Append_FR("y");
    m.ShowWarnings_FR("No");
    EXPECT_EQ(m.Append_FR(), "Yes");
    EXPECT_EQ(m.ShowWarnings_FR(), "No");
}

TEST(AmModelTest, ParameterPropertyLetConvertsOrFails) {
    AmModel m;
    m.Append = true;
    // Index 7 is Append and accepts "#FALSE#". Index 9 is YY1900Cutoff: it rejects "soon" and
    // keeps 30. Index 10 stores ImportType text unconverted, unlike ImportType_FR. Indexes 14 and
    // -1 are ignored. None of these calls sets IsDirty.
    m.ParameterPropertyLet(7, "#FALSE#");
    EXPECT_FALSE(m.Append);
    EXPECT_THROW(m.ParameterPropertyLet(9, "soon"), AmError);
    EXPECT_EQ(m.YY1900Cutoff, 30);
    m.ParameterPropertyLet(10, "delimited");
    EXPECT_EQ(m.ImportType, "delimited");
    m.ParameterPropertyLet(14, "nothing");
    m.ParameterPropertyLet(-1, "nothing");
    EXPECT_FALSE(m.IsDirty);
}

TEST(AmModelTest, EveryParameterRoundTripsThroughItsIndex) {
    AmModel source;
    // Only text-valued parameters get a distinct "value i" string. The flags and the cutoff are
    // set directly afterwards, with values that differ from their defaults.
    for (std::int16_t i = 0; i < AmModel::ParameterPropertyCount; ++i) {
        const Variant v = source.ParameterPropertyGet(i);
        if (v.isText())
            source.ParameterPropertyLet(i, "value " + std::to_string(i));
    }
    source.Append = true;
    source.ShowWarnings = false;
    // A negative cutoff checks that the sign survives ParameterPropertyGet followed by
    // ParameterPropertyLet.
    source.YY1900Cutoff = -40;

    AmModel copy;
    for (std::int16_t i = 0; i < AmModel::ParameterPropertyCount; ++i)
        copy.ParameterPropertyLet(i, source.ParameterPropertyGet(i));
    for (std::int16_t i = 0; i < AmModel::ParameterPropertyCount; ++i)
        EXPECT_EQ(copy.ParameterPropertyGet(i), source.ParameterPropertyGet(i)) << i;
    EXPECT_EQ(copy.Where, "value 13");
    EXPECT_EQ(copy.ModelFile, "value 0");
}

TEST(AmModelTest, CopyFromCopiesParametersDirtyFlagAndLists) {
    AmModel source;
    source.SourceFile = "in.txt";
    source.IsDirty = true;
    source.AddField(fieldNamed("f"));
    AmModelMarker mk;
    mk.Section = 7;
    source.AddMarker(mk);

    AmModel target;
    target.AddField(fieldNamed("old1"));
    target.AddField(fieldNamed("old2"));
    // CopyFrom replaces the target's old fields instead of appending to them. It also copies
    // IsDirty and stores its own copies of the entries, so the later rename in source does not
    // reach target.
    target.CopyFrom(source);
    EXPECT_EQ(target.SourceFile, "in.txt");
    EXPECT_TRUE(target.IsDirty);
    EXPECT_EQ(fieldNames(target), (std::vector<std::string>{"f"}));
    EXPECT_EQ(target.Markers(0)->Section, 7);

    source.Fields(0)->Name = "changed";
    EXPECT_EQ(target.Fields(0)->Name, "f");
}

TEST(AmModelTest, DefaultsResetParametersButNotLists) {
    AmModel m;
    m.AddField(fieldNamed("kept"));
    m.DestTable = "t";
    m.IsDirty = true;
    // Parameters go back to their defaults and IsDirty is cleared, while the field list keeps its
    // entry.
    m.LoadModelParameterDefaults();
    EXPECT_EQ(m.DestTable, "");
    EXPECT_FALSE(m.IsDirty);
    EXPECT_EQ(m.FieldCount, 1);
}

} // namespace
