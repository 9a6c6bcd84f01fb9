/*
 * Checks LoadModel5File on the "[Ambrel 5 Model]" format, in which each line is a numeric id, a
 * comma, and a value that is either bare or quoted with inner quotes doubled. Lines with ids -2,
 * -3 and -4 open blocks that hold parameters, a new marker and a new field, and -9999 ends the
 * file. Positive ids set properties of the open block. Model5Text writes a model for round trips,
 * and dumpModel turns a whole model into text for comparison. ReadModel5Item and
 * GetModelFileVersion are tested on their own at the end.
 */
#include "ambrel/AmError.h"
#include "model/AmModel.h"
#include "model/files/ModelFile5.h"
#include "platform/testing/ScriptedPlatform.h"
#include "tests/support/TextLines.h"

#include "ModelDump.h"

#include <gtest/gtest.h>

using namespace ambrel;
using ambrel::testing::crlfLines;
using ambrel::testing::dumpModel;
using ambrel::testing::ScopedPlatform;
using ambrel::testing::ScriptedPlatform;

namespace {

// The exact first line. Any other spacing or case is refused by the header test below.
const std::string Header = "[Ambrel 5 Model]\r\n";

// Joins lines with CR LF after each.
class Model5ReaderTest : public ::testing::Test {
protected:
    bool load(const std::string& bytes) {
        ModelFileLines file(bytes);
        return LoadModel5File(model, file);
    }

    ScriptedPlatform platform;
    ScopedPlatform scope{platform};
    AmModel model;
};

TEST_F(Model5ReaderTest, WrittenModelReadsBackEqual) {
    AmModel written;
    // Quotes, commas, CR LF and double spaces exercise the quoting. -32768 and 32767 are the ends
    // of the 16-bit range. A default field is added as well.
    written.ModelDescription = "Quote \" comma , CR LF\r\nand  spaces  ";
    written.SourceFile = "\"C:\\data\\a.txt\" \"b.txt\"";
    written.Append = true;
    written.ShowWarnings = false;
    written.YY1900Cutoff = -32768;
    written.ImportType = "D";
    written.Delimiter_FR = "{TAB}";
    written.DelimTextQual_FR = "\"";
    written.Where = "Amount > 0";
    for (std::int16_t i = 1; i <= 3; ++i) {
        AmModelMarker marker;
        marker.Section = i;
        marker.Str = std::string(i, '#') + "\"x\"";
        marker.Typ = i == 1 ? "H" : "R";
        written.AddMarker(marker);
    }
    AmModelField field;
    field.Name = "Customer\r\nName";
    field.Format = "\"\"";
    field.Repeat = true;
    field.Start = 32767;
    field.Line = -3;
    field.DelimFieldNo = -1;
    field.Delimiter_FR = ",";
    field.FileDelimFieldNo = 4;
    written.AddField(field);
    written.AddField(AmModelField{});

    ASSERT_TRUE(load(Model5Text(written)));
    // Comparing the dumps covers every parameter, marker and field at once.
    EXPECT_EQ(dumpModel(model), dumpModel(written));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(Model5ReaderTest, HandEditedValuesAreConverted) {
    // Text booleans "True" and "false", a quoted number, an unquoted value, and, in the second
    // load, -1 for true are all converted.
    ASSERT_TRUE(load(Header + crlfLines({"-2,\"x\"", "7,True", "8,false", "9,\"45\"", "1,no quotes",
                                         "13,\"\"", "-9999,\"\""})));
    EXPECT_TRUE(model.Append);
    EXPECT_FALSE(model.ShowWarnings);
    EXPECT_EQ(model.YY1900Cutoff, 45);
    EXPECT_EQ(model.ModelDescription, "no quotes");

    AmModel other;
    ModelFileLines file(Header + crlfLines({"-2,\"x\"", "7,-1", "-9999,\"\""}));
    ASSERT_TRUE(LoadModel5File(other, file));
    EXPECT_TRUE(other.Append);
}

TEST_F(Model5ReaderTest, BadLinesAndValuesAreSkipped) {
    // A line without a comma, a non-numeric id, "abc", 40000 beyond the 16-bit range, "maybe" and
    // the unknown id 99 are each skipped, so the defaults stay. The last valid line is still read.
    ASSERT_TRUE(load(Header + crlfLines({"-2,\"x\"", "no comma here", "x1,\"id is no number\"",
                                         "9,abc", "9,40000", "8,maybe", "99,\"later version\"",
                                         "1,\"kept\"", "-9999,\"\""})));
    EXPECT_EQ(model.YY1900Cutoff, 30);
    EXPECT_TRUE(model.ShowWarnings);
    EXPECT_EQ(model.ModelDescription, "kept");
}

TEST_F(Model5ReaderTest, BlockPropertiesCarryOverToTheNextBlockOfTheirKind) {
    // Each new block starts from the values of the previous block of its kind. The second marker
    // keeps "first" and sets Section 5 and H; the third keeps Section 5. Field B keeps A's Start
    // of 10.
    ASSERT_TRUE(load(Header + crlfLines({"-3,\"\"", "1,\"first\"", "-3,\"\"", "0,5", "2,\"H\"",
                                         "-3,\"\"", "1,\"third\"", "-4,\"\"", "0,\"A\"", "6,10",
                                         "-4,\"\"", "0,\"B\"", "-9999,\"\""})));
    ASSERT_EQ(model.MarkerCount, 3);
    EXPECT_EQ(model.Markers(0)->Str, "first");
    EXPECT_EQ(model.Markers(0)->Section, 1);
    EXPECT_EQ(model.Markers(0)->Typ, "R");
    EXPECT_EQ(model.Markers(1)->Str, "first");
    EXPECT_EQ(model.Markers(1)->Section, 5);
    EXPECT_EQ(model.Markers(1)->Typ, "H");
    EXPECT_EQ(model.Markers(2)->Str, "third");
    EXPECT_EQ(model.Markers(2)->Section, 5);
    ASSERT_EQ(model.FieldCount, 2);
    EXPECT_EQ(model.Fields(1)->Name, "B");
    EXPECT_EQ(model.Fields(1)->Start, 10);
}

TEST_F(Model5ReaderTest, BlocksComeInAnyOrderAndStampItemsDoNotMatter) {
    const std::string markerBlock = crlfLines({"-3,\"\"", "0,2", "1,\"Page\"", "2,\"H\""});
    const std::string fieldBlock = crlfLines({"-4,\"\"", "0,\"Name\"", "4,2"});
    const std::string params = crlfLines({"-2,\"\"", "5,\"Orders\""});
    const std::string end = crlfLines({"-9999,\"\""});

    // Items before the first block are ignored, whatever their ids or values.
    ASSERT_TRUE(load(Header + crlfLines({"1,\"20260101 00:00\"", "2,\"Designer v5.0.0\""}) +
                     params + markerBlock + fieldBlock + end));
    const std::string expected = dumpModel(model);

    AmModel reordered;
    // Here the ignored items include one with no comma. The blocks come in a different order, yet
    // the dump matches.
    ModelFileLines file(Header + crlfLines({"4,anything at all", "3"}) + fieldBlock + params +
                        markerBlock + end);
    ASSERT_TRUE(LoadModel5File(reordered, file));
    EXPECT_EQ(dumpModel(reordered), expected);
    EXPECT_EQ(reordered.DestTable, "Orders");
    EXPECT_EQ(reordered.MarkerCount, 1);
    EXPECT_EQ(reordered.FieldCount, 1);
}

TEST_F(Model5ReaderTest, OnlyTheHeaderGivesTheDefaults) {
    // With no items at all, the model dumps the same as a default AmModel.
    ASSERT_TRUE(load(Header));
    EXPECT_EQ(dumpModel(model), dumpModel(AmModel{}));
}

TEST_F(Model5ReaderTest, TheHeaderMustBeExact) {
    // Surrounding spaces, other case, the version-4 header and an empty line are all refused, and
    // no message is shown.
    for (const std::string header :
         {"[Ambrel 5 Model] ", " [Ambrel 5 Model]", "[ambrel 5 model]", "[Ambrel Model]", ""}) {
        AmModel m;
        ModelFileLines file(header + "\r\n-2,\"\"\r\n");
        EXPECT_FALSE(LoadModel5File(m, file)) << header;
    }
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(Model5ReaderTest, AFileEndingInsideABlockKeepsWhatWasRead) {
    // No -9999 line is needed: the marker and the field cut short by the end of the file are kept.
    ASSERT_TRUE(load(Header + crlfLines({"-3,\"\"", "1,\"m\"", "-4,\"\"", "0,\"cut short\""})));
    EXPECT_EQ(model.MarkerCount, 1);
    ASSERT_EQ(model.FieldCount, 1);
    EXPECT_EQ(model.Fields(0)->Name, "cut short");

    // A separator on the last line still makes its (empty) marker.
    AmModel m;
    // The marker starts on its separator line alone, before any of its properties is read.
    ModelFileLines file(Header + crlfLines({"-3,\"\""}));
    ASSERT_TRUE(LoadModel5File(m, file));
    EXPECT_EQ(m.MarkerCount, 1);
}

TEST_F(Model5ReaderTest, AFileEndingInsideATextKeepsTheTextSoFar) {
    // The unclosed quote takes in the following lines, joined with CR LF and with quotes
    // undoubled. The last line's own line break is not added.
    ASSERT_TRUE(load(Header + "-4,\"\"\r\n0,\"open text\r\nsecond \"\"line\"\"\r\n"));
    ASSERT_EQ(model.FieldCount, 1);
    EXPECT_EQ(model.Fields(0)->Name, "open text\r\nsecond \"line\"");
}

TEST_F(Model5ReaderTest, ALoneCrEndsALineAndComesBackAsCrLf) {
    // A lone CR ends a line. A quoted value spanning lines gets CR LF between its parts.
    ASSERT_TRUE(load("[Ambrel 5 Model]\r-2,\"\"\r1,\"a\rb\"\r5,\"T\"\r\n"));
    EXPECT_EQ(model.ModelDescription, "a\r\nb");
    EXPECT_EQ(model.DestTable, "T");
}

TEST(ReadModel5ItemTest, UndoublesQuotesFromTheLeft) {
    struct Case {
        std::string line;
        std::string value;
    };
    // Pairs are undoubled from the left, so a""""b gives a""b. Only the first comma splits the
    // line, and the id is trimmed.
    const Case cases[] = {
        {"1,\"\"", ""},      {"1,\"\"\"\"", "\""}, {"1,\"a\"\"\"\"b\"", "a\"\"b"},
        {"1,30", "30"},      {"1,", ""},           {"1,\"a,b\"", "a,b"},
        {" -2 ,\"x\"", "x"},
    };
    for (const Case& c : cases) {
        ModelFileLines file(c.line + "\r\n");
        const auto item = ReadModel5Item(file);
        ASSERT_TRUE(item) << c.line;
        EXPECT_EQ(item->value, c.value) << c.line;
    }
}

TEST(GetModelFileVersionTest, TellsTheVersionByTheTrimmedFirstLine) {
    struct Case {
        std::string bytes;
        int version;
    };
    // Only spaces are trimmed from the first line, not tabs. The match is case-sensitive, and an
    // unrecognised line gives 0. A lone LF does not end the line, so the whole text is one first
    // line.
    const Case cases[] = {
        {"[Ambrel Model]\r\nVersion=4.0\r\n", 4},
        {"  [Ambrel Model]  \r\n", 4},
        {"[Ambrel 5 Model]\r\n", 5},
        {"[Ambrel 5 Model]   ", 5},
        {"[AMBREL MODEL]\r\n", 0},
        {"\t[Ambrel Model]\r\n", 0},
        {"[Ambrel 5 Model]\n1,\"x\"\n", 0}, // a lone LF does not end a line
        {"something else", 0},
    };
    for (const Case& c : cases) {
        ModelFileLines file(c.bytes);
        EXPECT_EQ(GetModelFileVersion(file), c.version) << c.bytes;
        // The file is left at its start.
        EXPECT_EQ(file.readLine(), c.bytes.substr(0, c.bytes.find('\r')));
    }
    ModelFileLines empty(std::string{});
    // A file with no line at all throws instead of returning 0.
    EXPECT_THROW(GetModelFileVersion(empty), AmError);
}

} // namespace
