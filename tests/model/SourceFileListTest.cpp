/*
 * Builds a scratch folder holding a.txt, b.txt, c.dat, "with space.txt", a folder "sub" and a
 * folder named folder.txt. Each test sets AmModel::SourceFile to a list of quoted or unquoted
 * names and patterns, then walks the matches with SourceFileFirst and SourceFileNext until one
 * returns an empty string. Wildcard matches come back in no fixed order, so tests that use them
 * sort the names before comparing.
 */
#include "model/AmModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace ambrel;

namespace {

class SourceFileListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random seed and the test name keep runs and tests from sharing a folder. remove_all
        // clears anything a crashed run left behind.
        dir_ =
            fs::temp_directory_path() /
            ("ambrel-srclist-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "sub");
        for (const char* name : {"a.txt", "b.txt", "c.dat", "with space.txt"})
            std::ofstream(dir_ / name) << "x";
        // A folder whose name fits *.txt, to show that folders are never listed.
        fs::create_directories(dir_ / "folder.txt");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Ends in a slash so that file names can be appended directly.
    std::string folder() const { return dir_.string() + "/"; }

    static std::vector<std::string> allNames(AmModel& m) {
        std::vector<std::string> names;
        // An empty name ends the walk.
        for (std::string n = m.SourceFileFirst(); !n.empty(); n = m.SourceFileNext())
            names.push_back(n);
        return names;
    }

    fs::path dir_;
};

TEST_F(SourceFileListTest, BareNamesTakeTheFolderOfTheNameBefore) {
    AmModel m;
    // "c.dat" has no folder of its own, so it takes the folder of the pattern before it. It comes
    // last, after the unordered *.txt matches.
    m.SourceFile = '"' + folder() + "*.txt\" \"c.dat\"";
    auto names = allNames(m);
    const std::vector<std::string> txt(names.begin(), names.end() - 1);
    EXPECT_EQ(names.back(), folder() + "c.dat");
    auto sorted = txt;
    std::sort(sorted.begin(), sorted.end());
    // Folders never match, even when their name fits the pattern.
    EXPECT_EQ(sorted, (std::vector<std::string>{folder() + "a.txt", folder() + "b.txt",
                                                folder() + "with space.txt"}));
}

TEST_F(SourceFileListTest, AFileMatchedTwiceIsListedOnce) {
    AmModel m;
    // ?.txt matches single-character names only, so it adds b.txt. a.txt, named three times, still
    // appears once.
    m.SourceFile = '"' + folder() + "a.txt\" \"a.txt\" \"?.txt\"";
    auto names = allNames(m);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{folder() + "a.txt", folder() + "b.txt"}));
}

TEST_F(SourceFileListTest, AnUnquotedNameWithSpacesIsOneName) {
    AmModel m;
    // Spaces around an unquoted name are trimmed, while the space inside it stays.
    m.SourceFile = "  " + folder() + "with space.txt  ";
    EXPECT_EQ(allNames(m), (std::vector<std::string>{folder() + "with space.txt"}));
}

TEST_F(SourceFileListTest, BackslashesSeparateFoldersToo) {
    AmModel m;
    std::string windowsStyle = folder();
    // The names come back with the backslashes exactly as given, and the bare "b.txt" still finds
    // the folder.
    std::replace(windowsStyle.begin(), windowsStyle.end(), '/', '\\');
    m.SourceFile = "\"" + windowsStyle + "a.txt\" \"b.txt\"";
    EXPECT_EQ(allNames(m),
              (std::vector<std::string>{windowsStyle + "a.txt", windowsStyle + "b.txt"}));
}

TEST_F(SourceFileListTest, NextAfterTheLastNameStaysEmpty) {
    AmModel m;
    m.SourceFile = folder() + "a.txt";
    EXPECT_EQ(m.SourceFileFirst(), folder() + "a.txt");
    // Calling Next again after the end keeps returning empty.
    EXPECT_EQ(m.SourceFileNext(), "");
    EXPECT_EQ(m.SourceFileNext(), "");
}

TEST_F(SourceFileListTest, AnEmptySourceFileAdvancesThePreviousList) {
    AmModel never;
    // A model that never had a list gives an empty name. An empty SourceFile makes SourceFileFirst
    // carry on with the previous list, so it gives b.txt.
    EXPECT_EQ(never.SourceFileFirst(), "");

    AmModel m;
    m.SourceFile = '"' + folder() + "a.txt\" \"b.txt\"";
    EXPECT_EQ(m.SourceFileFirst(), folder() + "a.txt");
    m.SourceFile.clear();
    EXPECT_EQ(m.SourceFileFirst(), folder() + "b.txt");
}

TEST_F(SourceFileListTest, MissingFilesAndFoldersGiveNothing) {
    AmModel m;
    m.SourceFile = folder() + "nothing.txt";
    // A missing file and a pattern inside a missing folder both give an empty first name.
    EXPECT_EQ(m.SourceFileFirst(), "");
    m.SourceFile = folder() + "no-such-folder/*.txt";
    EXPECT_EQ(m.SourceFileFirst(), "");
    m.SourceFile = '"' + folder() + "a.txt";
    EXPECT_EQ(m.SourceFileFirst(), folder() + "a.txt") << "an unclosed quote runs to the end";
}

} // namespace
