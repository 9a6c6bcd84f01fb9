/*
 * Checks error reporting against a ScriptedPlatform. ReportError turns the exception being handled
 * into a Yes/No message of number, module and description. DescribeFailure maps standard
 * exceptions to numbers and texts. The help and busy-pointer calls are passed on to the platform,
 * which records them.
 */
#include "services/ErrorReport.h"
#include "services/ProcessSettings.h"
#include "services/basAm.h"

#include "platform/testing/ScriptedPlatform.h"

#include <ambrel/AmError.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <ios>
#include <system_error>

using namespace ambrel;
using ambrel::testing::RecordedHelp;
using ambrel::testing::RecordedMessage;
using ambrel::testing::ScopedPlatform;
using ambrel::testing::ScriptedPlatform;

namespace {

class ErrorReportTest : public ::testing::Test {
protected:
    ScriptedPlatform platform;
    ScopedPlatform scope{platform};
};

TEST_F(ErrorReportTest, ShowsNumberModuleAndDescription) {
    try {
        throw AmError(7, "Out of memory");
    } catch (...) {
        // ReportError reads the exception in flight, so it is called inside the catch.
        ReportError("AmModel.SaveModel5File");
    }
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0],
              (RecordedMessage{"Error 7 in module AmModel.SaveModel5File\r\rOut of memory",
                               "Ambrel Application Error", MessageButtons::YesNo}));
}

TEST_F(ErrorReportTest, SystemFailuresGetFileErrorNumbersAndTheSystemsDescription) {
    struct Case {
        int error;
        long number;
    };
    // Each errno value maps to a fixed number; EACCES and EROFS both give 70.
    const Case cases[] = {
        {ENOSPC, 61}, {EACCES, 70}, {EROFS, 70}, {ENOENT, 53}, {ENOTDIR, 76}, {EIO, 75},
    };
    for (const Case& c : cases) {
        const FailureDescription d = DescribeFailure(
            std::make_exception_ptr(std::system_error(c.error, std::generic_category(), "write")));
        EXPECT_EQ(d.number, c.number) << c.error;
        EXPECT_EQ(d.description, std::generic_category().message(c.error));
    }
}

TEST_F(ErrorReportTest, OtherFailuresAreDescribedToo) {
    const FailureDescription stream =
        DescribeFailure(std::make_exception_ptr(std::ios_base::failure("stream broke")));
    // A stream failure gets 75 and a description containing its what() text; any other
    // std::exception gets 51 and exactly its what() text.
    EXPECT_EQ(stream.number, 75);
    EXPECT_NE(stream.description.find("stream broke"), std::string::npos);

    const FailureDescription other =
        DescribeFailure(std::make_exception_ptr(std::runtime_error("odd")));
    EXPECT_EQ(other.number, 51);
    EXPECT_EQ(other.description, "odd");
}

TEST_F(ErrorReportTest, AReporterWithoutAFailureStillShowsItsModule) {
    ReportError("AmBuf.ReadChunk");
    ASSERT_EQ(platform.messages.size(), 1u);
    // With no exception in flight, the number is 0 and the description is empty, but both
    // separators stay.
    EXPECT_EQ(platform.messages[0].text, "Error 0 in module AmBuf.ReadChunk\r\r");
}

TEST_F(ErrorReportTest, HelpGoesToTheProcessHelpFile) {
    // helpFile is process-wide, so it is cleared at the end; the EXPECT_THROW below does not stop
    // the test before that line.
    processSettings().helpFile = "/help/ambrel.html";
    ShowHelpContents();
    ShowHelpTopic(1018);
    // Contents are shown with no topic (std::nullopt), while a topic carries its number.
    EXPECT_EQ(platform.helpShown, (std::vector<RecordedHelp>{{"/help/ambrel.html", std::nullopt},
                                                             {"/help/ambrel.html", 1018}}));
    platform.helpFailure = "Help file missing";
    EXPECT_THROW(ShowHelpTopic(1021), AmError);
    processSettings().helpFile.clear();
}

TEST_F(ErrorReportTest, BusyPointerGoesToThePlatform) {
    SetBusyPointer(true);
    SetBusyPointer(false);
    EXPECT_EQ(platform.busyPointer, (std::vector<bool>{true, false}));
}

} // namespace
