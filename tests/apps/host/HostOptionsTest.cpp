/*
 * Checks parseHostOptions against a table of command lines. Each case either yields a folder
 * together with the bundled help file, or is refused with a usage error that ends with the last
 * argument. A separate test checks that initializeDesigner makes the folder current, sets the form
 * caption, and throws AmError for a folder that does not exist.
 */
#include "HostFixture.h"

#include <ambrel/AmError.h>

#include <QFileInfo>

#include <gtest/gtest.h>

#include <filesystem>

namespace ambrel::testing {
namespace {

struct OptionsCase {
    const char* name;
    QStringList arguments;
    // The folder expected; empty when the arguments are refused.
    QString folder;
    friend void PrintTo(const OptionsCase& c, std::ostream* os) { *os << c.name; }
};

class HostCommandLine : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(HostCommandLine, GivesTheFolderOrRefuses) {
    const OptionsCase& c = GetParam();
    QString error;
    const auto options = host::parseHostOptions(QStringList{"ambrel-host"} + c.arguments, error);

    // An empty expected folder marks a refused command line. For example, a lone "--folder" gives
    // an error ending in "--folder".
    if (c.folder.isEmpty()) {
        EXPECT_FALSE(options);
        EXPECT_TRUE(error.startsWith(QStringLiteral("usage: ambrel-host [--folder DIR]")))
            << qPrintable(error);
        EXPECT_TRUE(error.endsWith(c.arguments.last())) << qPrintable(error);
        return;
    }
    ASSERT_TRUE(options) << qPrintable(error);
    EXPECT_EQ(options->folder, c.folder);
    // The help is always the bundled one, and it is there.
    EXPECT_EQ(options->helpFile,
              QString::fromStdString(samplesFolder()) + QStringLiteral("/help/ambrel-help.html"));
    EXPECT_TRUE(QFileInfo(options->helpFile).isFile());
}

INSTANTIATE_TEST_SUITE_P(
    HostOptions, HostCommandLine,
    ::testing::Values(OptionsCase{"NoArgumentsMeanTheSamples", {}, AMBREL_SAMPLES_DIR},
                      OptionsCase{"FolderGiven", {"--folder", "/srv/reports"}, "/srv/reports"},
                      OptionsCase{
                          "LastFolderCounts", {"--folder", "/a", "--folder", "/srv/b"}, "/srv/b"},
                      OptionsCase{"UnknownArgument", {"--verbose"}, {}},
                      OptionsCase{"FolderWithoutValue", {"--folder"}, {}}),
    [](const ::testing::TestParamInfo<OptionsCase>& info) { return std::string(info.param.name); });

TEST(HostStart, MakesTheFolderCurrentOrFailsOnAMissingOne) {
    TempFolder folder;
    // initializeDesigner changes the process's current directory. After the inner block ends and
    // the designer is gone, the check expects the earlier directory back.
    const auto before = std::filesystem::current_path();
    {
        Ambrel designer;
        QString error;
        const auto options = host::parseHostOptions(
            {"ambrel-host", "--folder", QString::fromStdString(folder.file(""))}, error);
        host::initializeDesigner(designer, *options);
        EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), folder.file("")));
        EXPECT_EQ(designer.SysCmd("FormCaption"), Variant("Ambrel Host"));

        // These options are built directly with no help file, for a folder that was never created.
        // initializeDesigner must throw AmError for them.
        const host::HostOptions missing{QString::fromStdString(folder.file("gone")), {}};
        EXPECT_THROW(host::initializeDesigner(designer, missing), AmError);
    }
    EXPECT_EQ(std::filesystem::current_path(), before);
}

} // namespace
} // namespace ambrel::testing
