/*
 * Tests Ambrel::Initialize against the process-wide store returned by processSettings() and
 * against the working directory. Both outlive any one Ambrel, so the fixture clears the store and
 * records the start directory before each test. TearDown goes back to that directory, deletes the
 * test's folder and clears the store again. The tests cover what is stored, empty names keeping
 * earlier values, a missing path throwing PathNotFound, backslash separators, and the object's end
 * restoring the directory.
 */
#include <ambrel/Ambrel.h>

#include "services/ProcessSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;
using namespace ambrel;

namespace {

// Each test starts from an empty process-wide store and puts the working
// directory back afterwards.
class AmbrelInitializeTest : public ::testing::Test {
protected:
    void SetUp() override {
        processSettings() = {};
        start_ = fs::current_path();
        // The folder is named after the running test, so two tests never share one folder.
        folder_ = fs::temp_directory_path() /
                  ("ambrel-init-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(folder_);
    }
    void TearDown() override {
        // The directory is restored first so that the process no longer stands inside the folder
        // it removes.
        fs::current_path(start_);
        fs::remove_all(folder_);
        processSettings() = {};
    }

    fs::path start_;
    fs::path folder_;
};

TEST_F(AmbrelInitializeTest, StoresNameKeyAndHelpAndChangesTheDirectory) {
    Ambrel a;
    a.Initialize("KEY", "Importer", folder_.string(), "help.html");
    EXPECT_EQ(processSettings().softwareKey, "KEY");
    EXPECT_EQ(processSettings().softwareName, "Importer");
    EXPECT_EQ(processSettings().helpFile, "help.html");
    // current_path gives the resolved folder, so the expected path is canonicalised too.
    EXPECT_EQ(fs::current_path(), fs::canonical(folder_));
}

TEST_F(AmbrelInitializeTest, EmptyNameAndKeyKeepTheEarlierOnesForEveryObject) {
    Ambrel first;
    first.Initialize("KEY", "Importer", folder_.string(), "one.html");
    Ambrel second;
    // A second object passes empty name and key; those keep "Importer" and "KEY" from the first
    // object, while the empty help file replaces "one.html".
    second.Initialize("", "", folder_.string(), "");
    EXPECT_EQ(processSettings().softwareName, "Importer");
    EXPECT_EQ(processSettings().softwareKey, "KEY");
    EXPECT_EQ(processSettings().helpFile, "") << "the help file is always set";
}

TEST_F(AmbrelInitializeTest, AMissingDefaultPathFailsAfterStoringNameAndKey) {
    Ambrel a;
    try {
        // The expected order is that name and key are stored before the path is checked, and the
        // help file only after it, so a failure leaves helpFile empty and the directory unchanged.
        a.Initialize("KEY", "Importer", (folder_ / "missing").string(), "help.html");
        FAIL() << "Initialize accepted a missing folder";
    } catch (const AmError& e) {
        EXPECT_EQ(e.number(), ErrorNumber::PathNotFound);
    }
    EXPECT_EQ(processSettings().softwareName, "Importer");
    EXPECT_EQ(processSettings().helpFile, "");
    EXPECT_EQ(fs::current_path(), start_);
}

TEST_F(AmbrelInitializeTest, BackslashesSeparateFoldersInTheDefaultPath) {
    fs::create_directories(folder_ / "sub");
    std::string path = (folder_ / "sub").string();
    // With every '/' turned into '\\', the sub folder is found only if a backslash is read as a
    // folder separator.
    std::replace(path.begin(), path.end(), '/', '\\');
    Ambrel a;
    a.Initialize("", "", path, "");
    EXPECT_EQ(fs::current_path(), fs::canonical(folder_ / "sub"));
}

// The inner block ends the object; its end is expected to return to the directory that was current
// before Initialize.
TEST_F(AmbrelInitializeTest, TheEndOfTheObjectRestoresTheStartDirectory) {
    {
        Ambrel a;
        a.Initialize("", "", folder_.string(), "");
        EXPECT_NE(fs::current_path(), start_);
    }
    EXPECT_EQ(fs::current_path(), start_);
}

} // namespace
