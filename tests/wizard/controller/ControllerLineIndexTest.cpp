/*
 * Checks the wizard controller with no Start run, set up as a window test sets it up: the reader
 * is opened straight on a source and FileLineCount is set by hand. It covers the empty starting
 * model, the active marker made on first use or shared from outside, and the marker line index:
 * its match count, first match, entries and accepted positions.
 */
#include "tests/support/TempFolder.h"

#include "platform/testing/ScriptedPlatform.h"
#include "wizard/controller/AmModelNew.h"

#include <ambrel/AmError.h>

#include <gtest/gtest.h>

namespace ambrel::testing {
namespace {

// A window test's setup: a controller that never ran Start, with an open reader.
class ControllerWithoutStart : public ::testing::Test {
protected:
    ScriptedPlatform platform;
    ScopedPlatform installed{platform};
    TempFolder folder;
    AmModelNew wizard;

    // FileLineCount is set apart from what the reader finds, so a test can index fewer lines than
    // the file holds.
    void openSource(const std::string& content, std::int32_t lineCount) {
        wizard.buf().FileOpen(folder.write("source.txt", content), AmModelNew::LineWindow, 0);
        wizard.FileLineCount = lineCount;
    }
};

TEST_F(ControllerWithoutStart, StartsWithAnEmptyModelAndAClosedReader) {
    EXPECT_EQ(wizard.model().FieldCount, 0);
    EXPECT_EQ(wizard.model().ImportType, "F");
    EXPECT_EQ(wizard.buf().Buffer(0), "");
}

TEST_F(ControllerWithoutStart, ActiveMarkerIsCreatedOnceOnFirstRead) {
    AmModelMarker& first = wizard.ActiveMarker();
    EXPECT_EQ(&wizard.ActiveMarker(), &first);
    EXPECT_EQ(first.Str, AmModelMarker().Str);

    auto modelMarker = std::make_shared<AmModelMarker>();
    wizard.SetActiveMarker(modelMarker);
    wizard.ActiveMarker().Str = "HDR";
    EXPECT_EQ(modelMarker->Str, "HDR");
}

TEST_F(ControllerWithoutStart, IndexCoversFileLineCountLinesOnly) {
    openSource("a\r\nHDR\r\nb\r\nHDR\r\nc\r\nHDR\r\n", 5);
    wizard.ActiveMarker().Str = "HDR";

    // Starting at -7 shows that the call writes firstmatch rather than keeping it.
    std::int16_t firstmatch = -7;
    EXPECT_EQ(wizard.MakeActiveMarkerLineIndex(firstmatch), 2);
    EXPECT_EQ(firstmatch, 1);

    std::vector<std::int16_t> entries;
    for (std::int16_t j = 0; j <= 5; ++j)
        entries.push_back(wizard.ActiveMarkerLineIndex(j));
    // Line 5 matches too, but lies beyond FileLineCount: its entry keeps 0.
    EXPECT_EQ(entries, (std::vector<std::int16_t>{-1, 0, 1, 0, 1, 0}));
}

// No Str is set, so the marker keeps its default, and that default matches all three lines.
TEST_F(ControllerWithoutStart, BlankMarkerMatchesEveryLine) {
    openSource("x\r\ny\r\nz", 3);
    std::int16_t firstmatch = -1;
    EXPECT_EQ(wizard.MakeActiveMarkerLineIndex(firstmatch), 3);
    EXPECT_EQ(firstmatch, 0);
}

// Positions 0 to 2000 are accepted even with no file open.
TEST_F(ControllerWithoutStart, IndexOutsideTheWindowFails) {
    EXPECT_NO_THROW(wizard.ActiveMarkerLineIndex(2000));
    EXPECT_THROW(wizard.ActiveMarkerLineIndex(2001), AmError);
    EXPECT_THROW(wizard.ActiveMarkerLineIndex(-1), AmError);
}

} // namespace
} // namespace ambrel::testing
