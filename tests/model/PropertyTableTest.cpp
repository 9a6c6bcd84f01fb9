/*
 * For the field, marker and parameter property tables, fills an owner with non-default values,
 * writes each property's friendlyText into a fresh default owner with setFriendlyText, and
 * compares every propertyValue with the source.
 */
#include "model/FieldProperties.h"
#include "model/MarkerProperties.h"
#include "model/ModelProperties.h"

#include <gtest/gtest.h>

using namespace ambrel;

namespace {

// The wizard grids show each property in its friendly text and store it back
// from that text: a property whose text does not read back as the same value
// would change on every pass through a grid.
template <typename Owner, std::size_t N>
void expectFriendlyTextsReadBack(const Owner& source, const std::array<Property<Owner>, N>& table) {
    // A default-built owner, so a property whose text is not read back shows up as its default
    // instead of the source value.
    Owner back;
    for (const Property<Owner>& property : table)
        setFriendlyText(back, property, friendlyText(source, property));
    for (const Property<Owner>& property : table)
        EXPECT_EQ(propertyValue(back, property), propertyValue(source, property))
            << property.name << " read back from \"" << friendlyText(source, property) << '"';
}

TEST(PropertyTableTest, EveryFieldPropertyReadsBackFromItsFriendlyText) {
    // Repeat is false only for "T", so both of its texts are read back across the four passes.
    for (const std::string typ : {"T", "N", "D", "V"}) {
        AmModelField field;
        field.Name = "Amount";
        field.Typ = typ;
        field.Format = "#,##0.00";
        field.Repeat = typ != "T";
        field.Section = 3;
        // Line and DelimFieldNo are negative, to check that a sign survives its friendly text.
        field.Line = -2;
        field.Start = 17;
        field.Length = 9;
        field.DelimFieldNo = -1;
        field.Delimiter_FR = "{TAB}";
        field.DelimTextQual_FR = "{NONE}";
        field.FileDelimFieldNo = 4;
        SCOPED_TRACE(typ);
        expectFriendlyTextsReadBack(field, FieldProperties);
    }
}

TEST(PropertyTableTest, EveryMarkerPropertyReadsBackFromItsFriendlyText) {
    // One pass for each marker type code, so every Typ text is read back.
    for (const std::string typ : {"R", "H", "F"}) {
        AmModelMarker marker;
        marker.Str = "Page ###";
        marker.Section = 7;
        marker.Typ = typ;
        SCOPED_TRACE(typ);
        expectFriendlyTextsReadBack(marker, MarkerProperties);
    }
}

TEST(PropertyTableTest, EveryParameterReadsBackFromItsFriendlyText) {
    for (const std::string importType : {"F", "D"}) {
        AmModel model;
        std::int16_t i = 0;
        // Only std::string members get a distinct "value i" text, and i counts only those. The
        // flag and number members are set explicitly below.
        for (const Property<AmModel>& property : ParameterProperties)
            if (std::holds_alternative<std::string AmModel::*>(property.member))
                setFriendlyText(model, property, "value " + std::to_string(i++));
        model.ImportType = importType;
        // Append and ShowWarnings take opposite values in the two passes, so each flag is read
        // back both true and false. The cutoff is negative.
        model.Append = importType == "D";
        model.ShowWarnings = importType != "D";
        model.YY1900Cutoff = -45;
        SCOPED_TRACE(importType);
        expectFriendlyTextsReadBack(model, ParameterProperties);
    }
}

} // namespace
