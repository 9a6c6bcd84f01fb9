/*
 * Checks Ambrel's property setters and getters against the model's dirty flag, read through
 * modelOf. A fresh object shows its default parameters through ParameterPropertyGet. A
 * parameterised suite runs one body over every text property, each described by a TextProperty
 * holding setter and getter lambdas plus its parameter position, built by AMBREL_TEXT_PROPERTY. A
 * last test covers the boolean and integer properties.
 */
#include <ambrel/Ambrel.h>

#include "component/DesignerModel.h"
#include "model/AmModel.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ambrel;

namespace {

TEST(AmbrelPropertiesTest, NewObjectHasNoModelLoadedAndDefaultParameters) {
    const Ambrel a;
    EXPECT_FALSE(a.IsModelLoaded());
    EXPECT_EQ(a.ParameterPropertyGet(2), Variant::text(""));
    // The defaults: position 8 (ShowWarnings) is true, position 9 (YY1900Cutoff) is 30 and
    // position 10 (ImportType) is "F".
    EXPECT_EQ(a.ParameterPropertyGet(8), Variant::boolean(true));
    EXPECT_EQ(a.ParameterPropertyGet(9), Variant::integer(30));
    EXPECT_EQ(a.ParameterPropertyGet(10), Variant::text("F"));
    EXPECT_FALSE(modelOf(a).IsDirty);
}

// Each text property: setting the same text keeps the model clean, another
// letter case counts as a change, and the value lands in its parameter.
struct TextProperty {
    const char* name;
    std::function<void(Ambrel&, const std::string&)> set;
    std::function<std::string(const Ambrel&)> get;
    // Where ParameterPropertyGet shows this property, for example 6 for LogFile and 0 for
    // ModelFile.
    std::int16_t parameterIndex;
};

class AmbrelTextPropertyTest : public ::testing::TestWithParam<TextProperty> {};

TEST_P(AmbrelTextPropertyTest, MarksDirtyOnlyOnARealChange) {
    const TextProperty& p = GetParam();
    Ambrel a;
    // A fresh object's text is already empty, so setting "" is no change.
    p.set(a, "");
    EXPECT_FALSE(modelOf(a).IsDirty);
    p.set(a, "Value");
    EXPECT_TRUE(modelOf(a).IsDirty);
    EXPECT_EQ(p.get(a), "Value");
    EXPECT_EQ(a.ParameterPropertyGet(p.parameterIndex), Variant::text("Value"));

    // Cleared by hand, because setters only ever raise the flag (see the Append test below).
    modelOf(a).IsDirty = false;
    p.set(a, "Value");
    EXPECT_FALSE(modelOf(a).IsDirty);
    // "VALUE" differs from "Value" only in letter case, yet it must count as a change, so the
    // comparison is case-sensitive.
    p.set(a, "VALUE");
    EXPECT_TRUE(modelOf(a).IsDirty);
}

// Stringises Name for the instance label and makes both lambdas call the overloaded member of that
// name.
#define AMBREL_TEXT_PROPERTY(Name, index)                                                          \
    TextProperty {                                                                                 \
#Name, [](Ambrel & a,                                                                      \
                  const std::string& v) { a.Name(v); },                                            \
                                                     [](const Ambrel& a) { return a.Name(); },     \
                                                                                            index  \
    }

// The generator uses each property's name as the suffix of its test instance.
INSTANTIATE_TEST_SUITE_P(
    AllTextProperties, AmbrelTextPropertyTest,
    ::testing::Values(AMBREL_TEXT_PROPERTY(LogFile, 6), AMBREL_TEXT_PROPERTY(ModelFile, 0),
                      AMBREL_TEXT_PROPERTY(ModelDescription, 1),
                      AMBREL_TEXT_PROPERTY(SourceFile, 2), AMBREL_TEXT_PROPERTY(DestDBConnect, 3),
                      AMBREL_TEXT_PROPERTY(DestDBFile, 4), AMBREL_TEXT_PROPERTY(DestTable, 5)),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AmbrelPropertiesTest, BooleanAndIntegerPropertiesFollowTheDirtyRule) {
    Ambrel a;
    // True and 30 equal the defaults, so neither call marks the model dirty.
    a.ShowWarnings(true);
    a.YY1900Cutoff(30);
    EXPECT_FALSE(modelOf(a).IsDirty);

    a.Append(true);
    EXPECT_TRUE(modelOf(a).IsDirty);
    a.Append(false);
    EXPECT_TRUE(modelOf(a).IsDirty) << "setting it back does not clear the flag";

    modelOf(a).IsDirty = false;
    a.YY1900Cutoff(50);
    EXPECT_TRUE(modelOf(a).IsDirty);
    EXPECT_EQ(a.YY1900Cutoff(), 50);
    // Append sits at position 7 and reads false after being set back.
    EXPECT_EQ(a.ParameterPropertyGet(7), Variant::boolean(false));
}

} // namespace
