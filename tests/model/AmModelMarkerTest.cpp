/*
 * Checks AmModelMarker's defaults, how Typ_FR text maps to the one-letter Typ code, property
 * access by index through MarkerPropertyLet and MarkerPropertyGet, and that CopyFrom copies values
 * but leaves the compiled match pattern as it was.
 */
#include "model/AmModelMarker.h"

#include <ambrel/AmError.h>

#include <gtest/gtest.h>

using namespace ambrel;

namespace {

TEST(AmModelMarkerTest, NewMarkerHasTheDefaults) {
    const AmModelMarker m;
    EXPECT_EQ(m.Typ_FR(), "Record");
    EXPECT_EQ(m.Section, 1);
    EXPECT_EQ(m.Str, "");
}

TEST(AmModelMarkerTest, FriendlyTypeReadsTheFirstLetter) {
    // Text starting with f or h gives F or H. Any other text, the empty string included, gives R.
    const std::pair<const char*, const char*> cases[] = {
        {"footer", "F"}, {"Header", "H"}, {"Trailer", "R"}, {"", "R"}, {"record", "R"}};
    for (const auto& [friendly, code] : cases) {
        AmModelMarker m;
        m.Typ_FR(friendly);
        EXPECT_EQ(m.Typ, code) << friendly;
    }
}

TEST(AmModelMarkerTest, PropertyLetStoresTypeWithoutConversion) {
    AmModelMarker m;
    // Index 0 converts the text to Section. Index 2 stores the text in Typ unchanged, so a
    // lower-case "h" stays "h", yet Typ_FR still reads it as Header. Index 3 is no property:
    // setting it is ignored and getting it gives empty text.
    m.MarkerPropertyLet(0, "3");
    EXPECT_EQ(m.Section, 3);
    m.MarkerPropertyLet(2, "h");
    EXPECT_EQ(m.Typ, "h");
    EXPECT_EQ(m.Typ_FR(), "Header");
    m.MarkerPropertyLet(3, "ignored");
    EXPECT_EQ(m.MarkerPropertyGet(3), Variant::text(""));
}

TEST(AmModelMarkerTest, PropertyLetFailsOnAValueItCannotConvert) {
    AmModelMarker m;
    m.Section = 4;
    // Both a non-number and a number too large for Section throw, and Section keeps its earlier
    // value of 4.
    EXPECT_THROW(m.MarkerPropertyLet(0, "two"), AmError);
    EXPECT_THROW(m.MarkerPropertyLet(0, "70000"), AmError);
    EXPECT_EQ(m.Section, 4);
}

TEST(AmModelMarkerTest, CopyTakesValuesButNotThePattern) {
    AmModelMarker source;
    source.Str = "X";
    source.MatchInit();
    AmModelMarker copy;
    copy.Str = "Y";
    copy.MatchInit();
    // Because CopyFrom leaves the compiled pattern alone, the copied Str only takes part in
    // matching after a new MatchInit.
    copy.CopyFrom(source);
    EXPECT_EQ(copy.Str, "X");
    // The copy still tests with the pattern it compiled itself.
    EXPECT_TRUE(copy.Match("Y"));
    EXPECT_FALSE(copy.Match("X"));
}

} // namespace
