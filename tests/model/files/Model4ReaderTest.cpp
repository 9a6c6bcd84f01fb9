/*
 * Feeds CR LF text to LoadModel4File and checks the model and the messages shown. The file starts
 * with "[Ambrel Model]" and a Version key, followed by [Parameters], [Fields] and [Markers]
 * sections of Key=Value lines. Messages are recorded in platform.messages with the title "Ambrel"
 * and an Ok button. A version other than 4.0 only warns, while a file of another kind or one cut
 * off after its first line returns false.
 */
#include "model/AmModel.h"
#include "model/files/ModelFile4.h"
#include "platform/testing/ScriptedPlatform.h"
#include "tests/support/TextLines.h"

#include <gtest/gtest.h>

using namespace ambrel;
using ambrel::testing::crlfLines;
using ambrel::testing::RecordedMessage;
using ambrel::testing::ScopedPlatform;
using ambrel::testing::ScriptedPlatform;

namespace {

// A version-4.0 header, which loads without any message.
const std::string Header = crlfLines({"[Ambrel Model]", "Version=4.0"});

// Compared byte for byte, including the trailing space.
std::string versionMessage(const std::string& version) {
    return "The model version (" + version +
           ") is not a valid Ambrel version, some functions might not be supported ";
}

class Model4ReaderTest : public ::testing::Test {
protected:
    bool load(const std::string& bytes) {
        ModelFileLines file(bytes);
        return LoadModel4File(model, file);
    }

    ScriptedPlatform platform;
    // Declared after platform, so it is built from an already constructed platform and destroyed
    // before it.
    ScopedPlatform scope{platform};
    AmModel model;
};

TEST_F(Model4ReaderTest, ReadsEveryParameterKey) {
    // "no" and "Yes" convert to flags, "delimited" becomes "D", and " 50 " is trimmed to 50. The
    // unknown key is skipped without a message.
    ASSERT_TRUE(load(
        Header +
        crlfLines({"[Parameters]", "Description=Daily orders", "Source File=C:\\in\\orders.txt",
                   "Dest Table=Orders", "Dest DB File=C:\\db\\shop.mdb", "Dest DB Connect=ODBC;x=1",
                   "Show Warnings=no", "Append=Yes", "Where=Qty > 0",
                   "Log File=C:\\log\\orders.log", "Import Type=delimited", "Delimiter={TAB}",
                   "Delim Text Qual={DQUOTE}", "YY 1900 Cutoff= 50 ", "Unknown Key=ignored"})));
    EXPECT_EQ(model.ModelDescription, "Daily orders");
    EXPECT_EQ(model.SourceFile, "C:\\in\\orders.txt");
    EXPECT_EQ(model.DestTable, "Orders");
    EXPECT_EQ(model.DestDBFile, "C:\\db\\shop.mdb");
    EXPECT_EQ(model.DestDBConnect, "ODBC;x=1");
    EXPECT_FALSE(model.ShowWarnings);
    EXPECT_TRUE(model.Append);
    EXPECT_EQ(model.Where, "Qty > 0");
    EXPECT_EQ(model.LogFile, "C:\\log\\orders.log");
    EXPECT_EQ(model.ImportType, "D");
    EXPECT_EQ(model.Delimiter_FR, "{TAB}");
    EXPECT_EQ(model.DelimTextQual_FR, "{DQUOTE}");
    EXPECT_EQ(model.YY1900Cutoff, 50);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(Model4ReaderTest, KeysAreTrimmedAndValuesAreNot) {
    // The key " Dest Table " is trimmed but its value is kept with its spaces. " Yes" with a
    // leading space does not read as true. Keys are case-sensitive, so "description" sets nothing.
    ASSERT_TRUE(load(Header + crlfLines({"[Parameters]", "  Dest Table =  Orders ", "Append= Yes",
                                         "description=lower case key is another key"})));
    EXPECT_EQ(model.DestTable, "  Orders ");
    EXPECT_FALSE(model.Append);
    EXPECT_EQ(model.ModelDescription, "");
    EXPECT_TRUE(model.ShowWarnings);
}

TEST_F(Model4ReaderTest, DelimFieldNoFollowsTheImportTypeReadSoFar) {
    // A blank line separates the two fields. Delim Field No goes to FileDelimFieldNo when the
    // Import Type read so far is delimited, and to DelimFieldNo otherwise, as the second load
    // without [Parameters] shows.
    const std::string fields = crlfLines({"[Fields]", "Field Name=Customer", "Delim Field No=1", "",
                                          "Field Name=Amount", "Type=Numeric", "Delim Field No=2"});

    ASSERT_TRUE(load(
        Header + crlfLines({"[Parameters]", "Import Type=Delimited", "Delimiter={TAB}"}) + fields));
    EXPECT_EQ(model.ImportType, "D");
    ASSERT_EQ(model.FieldCount, 2);
    EXPECT_EQ(model.Fields(0)->FileDelimFieldNo, 1);
    EXPECT_EQ(model.Fields(1)->FileDelimFieldNo, 2);
    EXPECT_EQ(model.Fields(1)->DelimFieldNo, 0);
    EXPECT_EQ(model.Fields(1)->Typ, "N");

    AmModel fixed;
    ModelFileLines file(Header + fields);
    ASSERT_TRUE(LoadModel4File(fixed, file));
    ASSERT_EQ(fixed.FieldCount, 2);
    EXPECT_EQ(fixed.Fields(1)->DelimFieldNo, 2);
    EXPECT_EQ(fixed.Fields(1)->FileDelimFieldNo, 0);
}

TEST_F(Model4ReaderTest, ReadsEveryFieldAndMarkerKey) {
    // "detail" is no known type and reads as R, while "date" gives D. The marker's leading spaces
    // are kept. A marker's Section reads 2 from " 2x", while a field's "Section=2x" fails, as a
    // later test shows.
    ASSERT_TRUE(load(
        Header +
        crlfLines({"[Markers]", "Marker=Page ###",   "Section=1",         "Type=Header",
                   "",          "Marker=  ##/##/##", "Section= 2x",       "Type=detail",
                   "[Fields]",  "Field Name=Date",   "Section=2",         "Repeat=yes",
                   "Type=date", "Format=MDY",        "Start=3",           "Length=8",
                   "Line=-1",   "Delim Field No=-2", "Delimiter={SPACE}", "Delim Text Qual='"})));
    ASSERT_EQ(model.MarkerCount, 2);
    EXPECT_EQ(model.Markers(0)->Str, "Page ###");
    EXPECT_EQ(model.Markers(0)->Typ, "H");
    EXPECT_EQ(model.Markers(1)->Str, "  ##/##/##");
    EXPECT_EQ(model.Markers(1)->Section, 2);
    EXPECT_EQ(model.Markers(1)->Typ, "R");
    ASSERT_EQ(model.FieldCount, 1);
    const auto field = model.Fields(0);
    EXPECT_EQ(field->Name, "Date");
    EXPECT_EQ(field->Section, 2);
    EXPECT_TRUE(field->Repeat);
    EXPECT_EQ(field->Typ, "D");
    EXPECT_EQ(field->Format, "MDY");
    EXPECT_EQ(field->Start, 3);
    EXPECT_EQ(field->Length, 8);
    EXPECT_EQ(field->Line, -1);
    EXPECT_EQ(field->DelimFieldNo, -2);
    EXPECT_EQ(field->Delimiter_FR, "{SPACE}");
    EXPECT_EQ(field->DelimTextQual_FR, "'");
}

TEST_F(Model4ReaderTest, EmptyLinesEndMarkersOnlyAfterAKeyButEndFieldsAlways) {
    // In [Fields] every blank line ends a field, even a nameless one, giving F1, empty, F2, empty.
    // In [Markers] the repeated blank lines and the Comment line add no marker.
    ASSERT_TRUE(
        load(Header + crlfLines({"[Markers]", "Marker=A", "", "", "Comment=x", "", "Marker=B",
                                 "[Fields]", "Field Name=F1", "", "", "Field Name=F2", "", ""})));
    EXPECT_EQ(model.MarkerCount, 2);
    ASSERT_EQ(model.FieldCount, 4);
    EXPECT_EQ(model.Fields(0)->Name, "F1");
    EXPECT_EQ(model.Fields(1)->Name, "");
    EXPECT_EQ(model.Fields(2)->Name, "F2");
    EXPECT_EQ(model.Fields(3)->Name, "");
}

TEST_F(Model4ReaderTest, ALastFieldWithoutNameIsNotAdded) {
    // Start=4 begins a nameless field, and the end of the file drops it. A nameless field ended by
    // a blank line is kept.
    ASSERT_TRUE(load(Header + crlfLines({"[Fields]", "Field Name=F1", "", "Start=4"})));
    EXPECT_EQ(model.FieldCount, 1);
}

TEST_F(Model4ReaderTest, AStrictConversionFailureRestartsTheSection) {
    // The bad field is lost; reading goes on at the next line with a new field.
    ASSERT_TRUE(
        load(Header + crlfLines({"[Fields]", "Field Name=Good", "", "Field Name=Bad", "Section=2x",
                                 "Start=5", "Field Name=Next", "", "[Markers]", "Marker=M1", "",
                                 "Marker=M2", "Section=99999", "Type=F", "Marker=M3"})));
    // After "Section=2x" fails, "Start=5" applies to the new field that "Field Name=Next" then
    // names. In [Markers], M2 is lost on the out-of-range Section=99999, and "Type=F" belongs to
    // the fresh marker that M3 then names.
    ASSERT_EQ(model.FieldCount, 2);
    EXPECT_EQ(model.Fields(0)->Name, "Good");
    EXPECT_EQ(model.Fields(1)->Name, "Next");
    EXPECT_EQ(model.Fields(1)->Start, 5);
    ASSERT_EQ(model.MarkerCount, 2);
    EXPECT_EQ(model.Markers(0)->Str, "M1");
    EXPECT_EQ(model.Markers(1)->Str, "M3");
    EXPECT_EQ(model.Markers(1)->Typ, "F");
}

TEST_F(Model4ReaderTest, AParametersFailureResetsWhatTheSectionHadSet) {
    // The failed cutoff resets what this section had already set, DestTable included, to defaults.
    // Reading then goes on, so Log File is kept.
    ASSERT_TRUE(load(Header + crlfLines({"[Parameters]", "Dest Table=Lost", "YY 1900 Cutoff=soon",
                                         "Log File=kept.log"})));
    EXPECT_EQ(model.DestTable, "");
    EXPECT_EQ(model.YY1900Cutoff, 30);
    EXPECT_EQ(model.LogFile, "kept.log");
}

TEST_F(Model4ReaderTest, ASecondParametersSectionResetsTheFirst) {
    // The second [Parameters] resets Dest Table and Append from the first one to defaults, while
    // the field read in between stays.
    ASSERT_TRUE(
        load(Header + crlfLines({"[Parameters]", "Dest Table=Orders", "Append=Yes", "[Fields]",
                                 "Field Name=A", "[Parameters]", "Log File=x.log"})));
    EXPECT_EQ(model.DestTable, "");
    EXPECT_FALSE(model.Append);
    EXPECT_EQ(model.LogFile, "x.log");
    EXPECT_EQ(model.FieldCount, 1);
}

TEST_F(Model4ReaderTest, AnUnknownSectionEndsTheReading) {
    // The padded "[Extras]" is trimmed and taken as an unknown section. Loading stops there but
    // still succeeds, and the [Fields] after it is never read.
    ASSERT_TRUE(load(Header + crlfLines({"[Parameters]", "Dest Table=Orders", "  [Extras]  ",
                                         "[Fields]", "Field Name=Ignored"})));
    EXPECT_EQ(model.DestTable, "Orders");
    EXPECT_EQ(model.FieldCount, 0);
}

TEST_F(Model4ReaderTest, TheVersionMessageShowsTheVersionAsWritten) {
    struct Case {
        std::string headerLines;
        std::string shownVersion;
    };
    // The message shows the version text untrimmed, as an empty string when the key is missing,
    // and from the last Version key, whose own key is trimmed. Loading still goes on, so DestTable
    // is set.
    const Case cases[] = {
        {crlfLines({"[Ambrel Model]", "Version=5"}), "5"},
        {crlfLines({"[Ambrel Model]", "Version= 3.9 "}), " 3.9 "},
        {crlfLines({"[Ambrel Model]", "Comment=no version"}), ""},
        {crlfLines({"[Ambrel Model]", "Version=4.0", "  Version =4.1"}), "4.1"},
    };
    for (const Case& c : cases) {
        platform.messages.clear();
        AmModel m;
        ModelFileLines file(c.headerLines + crlfLines({"[Parameters]", "Dest Table=T"}));
        ASSERT_TRUE(LoadModel4File(m, file));
        EXPECT_EQ(m.DestTable, "T");
        ASSERT_EQ(platform.messages.size(), 1u) << c.shownVersion;
        EXPECT_EQ(platform.messages[0],
                  (RecordedMessage{versionMessage(c.shownVersion), "Ambrel", MessageButtons::Ok}));
    }
    // A trimmed 4.0 is accepted without a word.
    platform.messages.clear();
    // The value is trimmed before it is compared with 4.0.
    ASSERT_TRUE(load(crlfLines({"[Ambrel Model]", "Version=  4.0 ", "[Parameters]"})));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(Model4ReaderTest, AFileThatIsNoVersion4ModelIsRejected) {
    // A version-5 header is refused here with a message and a false result.
    EXPECT_FALSE(load(crlfLines({"[Ambrel 5 Model]", "-2,\"x\""})));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0],
              (RecordedMessage{"File is not a saved Ambrel model", "Ambrel", MessageButtons::Ok}));
}

TEST_F(Model4ReaderTest, AFileEndingAfterItsHeaderIsAReadFailure) {
    // The Version line is read unconditionally, so a file that ends after its first line reports
    // reading past the end.
    EXPECT_FALSE(load("[Ambrel Model]\r\n"));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0], (RecordedMessage{"Error while loading model: Input past end "
                                                     "of file",
                                                     "Ambrel", MessageButtons::Ok}));
}

TEST_F(Model4ReaderTest, HeaderOnlyFilesWithoutSectionsStillLoad) {
    // A header and version with no section after them still load, and the Comment key is skipped.
    EXPECT_TRUE(load(Header + crlfLines({"Comment=no sections here"})));
    EXPECT_EQ(model.FieldCount, 0);
}

} // namespace
