// Model files that no designer wrote: each load ends with the answer and the
// message the load gives for its kind of failure, and nothing worse.
#include "tests/support/FaultConditions.h"

#include "tests/component/FileOpsFixture.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace ambrel::testing {
namespace {

namespace fs = std::filesystem;

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

struct BadModelCase {
    const char* name;
    // Makes the file in the folder and gives its name.
    std::function<std::string(const TempFolder&)> make;
    bool loaded;
    // The message shown, "<name>" standing for the file's name; none when empty.
    std::string message;
    friend void PrintTo(const BadModelCase& c, std::ostream* os) { *os << c.name; }
};

class BadModelFile : public FileOpsTest, public ::testing::WithParamInterface<BadModelCase> {};

TEST_P(BadModelFile, LoadsOrFailsAsItsKindDoes) {
    const BadModelCase& c = GetParam();
    const std::string name = c.make(dir);
    bool loaded = false;
    {
        PermissionChecksEnforced asAnyUser;
        loaded = designer.LoadModel(Variant::text(name));
    }
    EXPECT_EQ(loaded, c.loaded);
    if (c.message.empty()) {
        EXPECT_TRUE(platform.messages.empty());
    } else {
        std::string text = c.message;
        text.replace(text.find("<name>"), 6, name);
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0],
                  (RecordedMessage{text, "Ambrel Load Model", MessageButtons::Ok}));
    }
}

// A model holds at most 32767 markers and 32767 fields; a file that lists
// more fails to load.
INSTANTIATE_TEST_SUITE_P(
    LoadModel, BadModelFile,
    ::testing::Values(
        BadModelCase{"Version5WithTooManyMarkers",
                     [](const TempFolder& d) {
                         return d.write("markers.amm",
                                        "[Ambrel 5 Model]\r\n" + repeated("-3,\"\"\r\n", 33000));
                     },
                     false, ""},
        BadModelCase{"Version4WithTooManyFields",
                     [](const TempFolder& d) {
                         return d.write("fields.amm",
                                        "[Ambrel Model]\r\nVersion=4.0\r\n[Fields]\r\n" +
                                            repeated("\r\n", 33000));
                     },
                     false, ""},
        BadModelCase{"BinaryBytes",
                     [](const TempFolder& d) {
                         return d.write("binary.amm",
                                        std::string("\0\x01\xff[Ambrel 5 Model]\r\n", 21));
                     },
                     false, "File '<name>' is not an Ambrel model."},
        BadModelCase{"AFolder",
                     [](const TempFolder& d) {
                         fs::create_directories(d.path() / "folder.amm");
                         return d.file("folder.amm");
                     },
                     false, "Model file '<name>' not found."},
        BadModelCase{"WithoutReadPermission",
                     [](const TempFolder& d) {
                         const std::string name = d.write("secret.amm", "[Ambrel 5 Model]\r\n");
                         fs::permissions(name, fs::perms::none);
                         return name;
                     },
                     false, ""},
        // The writer always closes a text; a file cut inside one still loads.
        BadModelCase{"Version5EndingInsideAText",
                     [](const TempFolder& d) {
                         return d.write("cut.amm",
                                        "[Ambrel 5 Model]\r\n-2,\"\"\r\n5,\"Orders\r\nand mo");
                     },
                     true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ambrel::testing
