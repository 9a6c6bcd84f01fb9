/*
 * Checks FileExists on a TempFolder. Only ordinary files count, a wildcard pattern counts when
 * some file matches it, and backslashes separate folders as slashes do.
 */
#include "services/basAm.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace ambrel;
using ambrel::testing::TempFolder;

namespace {

TEST(FileExistsTest, OnlyOrdinaryFilesCount) {
    TempFolder dir;
    dir.write("orders.txt", "x");
    std::filesystem::create_directories(dir.path() / "archive.txt");
    const std::string folder = dir.path().string();

    struct Case {
        std::string name;
        bool exists;
    };
    const Case cases[] = {
        {"", false},
        {folder + "/orders.txt", true},
        {folder + "/ORDERS.TXT", false}, // letter case follows the platform
        {folder + "/missing.txt", false},
        {folder + "/archive.txt", false}, // a folder is no file
        {folder, false},
        {folder + "/*.txt", true},
        {folder + "/order?.txt", true},
        {folder + "/*.dat", false},
        {folder + "/no-such-folder/*.txt", false},
    };
    // * and ? in the last part match files, while a pattern inside a missing folder gives false.
    for (const Case& c : cases)
        EXPECT_EQ(FileExists(c.name), c.exists) << c.name;
}

TEST(FileExistsTest, BackslashesSeparateFoldersToo) {
    TempFolder dir;
    dir.write("orders.txt", "x");
    std::string name = dir.file("orders.txt");
    // Every slash becomes a backslash, leaving no forward slash in the path.
    for (char& c : name) {
        if (c == '/')
            c = '\\';
    }
    EXPECT_TRUE(FileExists(name));
}

} // namespace
