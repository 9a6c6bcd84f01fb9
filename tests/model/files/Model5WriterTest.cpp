/*
 * Checks the text Model5Text writes for an AmModel: a bracketed header, four numbered header
 * lines, then blocks that each open with a negative number and hold "index,value" lines ending in
 * CRLF. The fixture fixes the clock and the process software name and key, so the header lines can
 * be compared exactly. Texts are quoted, booleans are written as #TRUE# or #FALSE#, and integers
 * are written bare.
 */
#include "model/AmModel.h"
#include "model/files/ModelFile5.h"
#include "platform/testing/ScriptedPlatform.h"
#include "services/ProcessSettings.h"

#include "ModelDump.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ambrel;
using ambrel::testing::ScopedPlatform;
using ambrel::testing::ScriptedPlatform;

namespace {

class Model5WriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        processSettings().softwareName = "Order Loader";
        processSettings().softwareKey = "KEY-1";
        platform.clock = {2026, 3, 7, 14, 5};
    }
    // processSettings() is process-wide and outlives the fixture, so it is reset here to keep the
    // name and key out of later tests.
    void TearDown() override { processSettings() = {}; }

    ScriptedPlatform platform;
    // Declared after platform, so it is constructed after the platform it refers to and destroyed
    // before it.
    ScopedPlatform scope{platform};
};

TEST_F(Model5WriterTest, ANewModelIsTwentyOneLines) {
    AmModel model;
    const std::string expected = "[Ambrel 5 Model]\r\n"
                                 "1,\"20260307 14:05\"\r\n"
                                 "2,\"Designer v5.0.0\"\r\n"
                                 "3,\"Order Loader\"\r\n"
                                 "4,\"KEY-1\"\r\n"
                                 "-2,\"===========PARAMETERS==============================\"\r\n"
                                 "0,\"\"\r\n"
                                 "1,\"\"\r\n"
                                 "2,\"\"\r\n"
                                 "3,\"\"\r\n"
                                 "4,\"\"\r\n"
                                 "5,\"\"\r\n"
                                 "6,\"\"\r\n"
                                 "7,#FALSE#\r\n"
                                 "8,#TRUE#\r\n"
                                 "9,30\r\n"
                                 "10,\"F\"\r\n"
                                 "11,\"\"\r\n"
                                 "12,\"\"\r\n"
                                 "13,\"\"\r\n"
                                 "-9999,\"===========END===================================\"\r\n";
    EXPECT_EQ(Model5Text(model), expected);
}

TEST_F(Model5WriterTest, MarkersThenFieldsEachInTheirBlock) {
    AmModel model;
    AmModelField field;
    field.Name = "Amount";
    field.Typ = "N";
    field.Repeat = true;
    field.Line = -1;
    model.AddField(field);
    AmModelMarker marker;
    marker.Str = "Page ###";
    marker.Typ = "H";
    // Section is written first in the marker block, as property 0 ("0,2"), ahead of the string and
    // the type.
    marker.Section = 2;
    model.AddMarker(marker);

    const std::string text = Model5Text(model);
    // Cutting at the first "-3," leaves only the marker, field and end lines, because the header
    // and parameters were compared in the previous test.
    const std::string blocks = text.substr(text.find("-3,"));
    EXPECT_EQ(blocks, "-3,\"===========MARKER================================\"\r\n"
                      "0,2\r\n"
                      "1,\"Page ###\"\r\n"
                      "2,\"H\"\r\n"
                      "-4,\"===========FIELD=================================\"\r\n"
                      "0,\"Amount\"\r\n"
                      "1,\"N\"\r\n"
                      "2,\"\"\r\n"
                      "3,#TRUE#\r\n"
                      "4,1\r\n"
                      "5,-1\r\n"
                      "6,1\r\n"
                      "7,1\r\n"
                      "8,0\r\n"
                      "9,\"\"\r\n"
                      "10,\"\"\r\n"
                      "11,0\r\n"
                      "-9999,\"===========END===================================\"\r\n");
    // The 21 lines of an empty model, plus 4 for the marker block (its heading and three
    // properties), plus 13 for the field block (its heading and properties 0 to 11).
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 21 + 4 + 13);
}

TEST_F(Model5WriterTest, TextsAreQuotedWithDoubledQuotesAndKeepTheirLineBreaks) {
    AmModel model;
    // The expected line keeps the comma and the CRLF inside the quotes and doubles each inner
    // quote, so this one property spans two physical lines.
    model.ModelDescription = "Monthly \"sales\", by region\r\nsecond line";
    const std::string text = Model5Text(model);
    EXPECT_NE(text.find("\r\n1,\"Monthly \"\"sales\"\", by region\r\nsecond line\"\r\n"),
              std::string::npos);
}

TEST_F(Model5WriterTest, BytesAboveAsciiAreWrittenAsTheyAre) {
    AmModel model;
    // Bytes above 0x7F must come out exactly as stored, with no conversion to another encoding.
    model.DestTable = "Ums\xe4tze \x80";
    EXPECT_NE(Model5Text(model).find("\r\n5,\"Ums\xe4tze \x80\"\r\n"), std::string::npos);
}

} // namespace
