/*
 * Runs the tool's show and convert commands in a chosen working folder on model files from the
 * fileops folder of AMBREL_TEST_DATA, capturing stdout, stderr and the exit status. The tests
 * check the aligned text and the typed JSON of show, and that convert writes the version 5 file of
 * a reference apart from its stamp. They also check that relative paths follow the starting
 * folder, and the exit statuses: 0 for success and help, 1 for failures, 2 for usage errors.
 */
#include "tests/support/ShellCommand.h"
#include "tests/support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using ambrel::testing::readBytes;
using ambrel::testing::runInFolder;
using ambrel::testing::TempFolder;
using ambrel::testing::ToolRun;
namespace fs = std::filesystem;

namespace {

class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* data = std::getenv("AMBREL_TEST_DATA");
        ASSERT_NE(data, nullptr);
        fixtures = fs::path(data) / "fileops";
    }

    // Runs the tool with the arguments (already quoted for the shell) in a folder.
    ToolRun run(const std::string& arguments, const fs::path& folder) const {
        // Stderr goes to err.txt in the temporary folder, not into the fixtures folder the tool
        // often runs in.
        return runInFolder(AMBREL_MODEL_TOOL, folder, arguments, dir.file("err.txt"));
    }

    fs::path fixtures;
    TempFolder dir;
};

TEST_F(CliTest, ShowListsTheModelAligned) {
    const ToolRun r = run("show full-v5.amm", fixtures);
    ASSERT_EQ(r.status, 0) << r.err;
    // Each name is padded to 18 characters after two spaces, so every value starts at column 20:
    // 'ModelFile' gets nine spaces, 'ModelDescription' two.
    EXPECT_EQ(r.out.substr(0, r.out.find("  ModelDescription")),
              "Parameters\n  ModelFile         \"full-v5.amm\"\n");
    // Each is searched with its surrounding newlines, so it must be a whole line; the description
    // shows its CR, LF and quotes escaped.
    for (const char* line :
         {"\n  ModelDescription  \"Open orders per customer\\r\\nfrom the \\\"daily\\\" report, "
          "page by page\"\n",
          "\n  Append            True\n", "\n  YY1900Cutoff      50\n", "\nMarker 2\n",
          "\n  Str               \"  ##/##/##  \"\n", "\nField 3\n",
          "\n  Delimiter_FR      \"{TAB}\"\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
}

TEST_F(CliTest, ShowJsonGivesTypedValuesInUtf8) {
    const ToolRun r = run("show --json full-v4.amm", fixtures);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto model = nlohmann::json::parse(r.out);
    // Text comes as UTF-8, and booleans and numbers as JSON types, not as strings.
    EXPECT_EQ(model["parameters"]["ModelDescription"],
              "Legacy orders \u2013 M\u00fcller & S\u00f6hne (semicolon separated)");
    EXPECT_EQ(model["parameters"]["Append"], true);
    EXPECT_EQ(model["parameters"]["ShowWarnings"], false);
    EXPECT_EQ(model["parameters"]["YY1900Cutoff"], 40);
    EXPECT_EQ(model["parameters"]["ImportType"], "D");
    ASSERT_EQ(model["fields"].size(), 4u);
    EXPECT_EQ(model["fields"][2]["Name"], "Ordered");
    EXPECT_EQ(model["fields"][2]["Repeat"], true);
    EXPECT_EQ(model["fields"][2]["FileDelimFieldNo"], 3);
    ASSERT_EQ(model["markers"].size(), 1u);
    EXPECT_EQ(model["markers"][0].size(), 3u);
}

TEST_F(CliTest, ConvertWritesTheComponentsVersion5File) {
    // The stamp items (time, software name and key) belong to the writing program.
    auto withoutStamp = [](const std::string& bytes) {
        // Cuts each file at the first CRLF followed by '-2,', dropping the stamp items before it.
        return bytes.substr(bytes.find("\r\n-2,"));
    };
    for (const std::string name : {"full-v4", "full-v5"}) {
        const ToolRun r =
            run("convert " + name + ".amm '" + dir.file(name + ".out.amm") + "'", fixtures);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string written = readBytes(dir.file(name + ".out.amm"));
        EXPECT_EQ(withoutStamp(written), withoutStamp(readBytes(fixtures / (name + ".v5.amm"))));
        // The stamp that is written names this tool as its software.
        EXPECT_NE(written.find("\r\n3,\"ambrel-model\"\r\n"), std::string::npos);
    }
}

TEST_F(CliTest, ConvertResolvesOutAgainstTheStartingFolder) {
    fs::copy_file(fixtures / "full-v5.amm", dir.path() / "in.amm");
    fs::create_directories(dir.path() / "sub");
    // Run from sub, ../in.amm reaches the copy, and out.amm must land in sub itself.
    const ToolRun r = run("convert ../in.amm out.amm", dir.path() / "sub");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir.path() / "sub" / "out.amm"));
}

TEST_F(CliTest, FailuresExitWithOneAndSayWhyOnStderr) {
    const ToolRun missing = run("show missing.amm", dir.path());
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("Ambrel Load Model: Model file 'missing.amm' not found."),
              std::string::npos)
        << missing.err;

    const ToolRun unsaved = run(
        "convert '" + (fixtures / "full-v5.amm").string() + "' no-such-folder/out.amm", dir.path());
    EXPECT_EQ(unsaved.status, 1);
    EXPECT_NE(unsaved.err.find("Ambrel: Error while saving to file '"), std::string::npos)
        << unsaved.err;
}

TEST_F(CliTest, UsageErrorsExitWithTwoAndHelpWithZero) {
    // No arguments, an unknown command, a missing file, a missing output and an unknown option are
    // all usage errors.
    for (const char* arguments :
         {"", "frobnicate x", "show", "convert only-in.amm", "show --yaml x.amm"})
        EXPECT_EQ(run(arguments, dir.path()).status, 2) << arguments;

    const ToolRun help = run("--help", dir.path());
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("show"), std::string::npos);
    EXPECT_NE(help.out.find("convert"), std::string::npos);
    const ToolRun showHelp = run("show --help", dir.path());
    EXPECT_EQ(showHelp.status, 0);
    EXPECT_NE(showHelp.out.find("--json"), std::string::npos);
}

} // namespace
