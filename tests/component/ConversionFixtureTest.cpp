#include "FileOpsFixture.h"

#include "component/DesignerModel.h"
#include "model/AmModel.h"
#include "services/ProcessSettings.h"
#include "tests/model/files/ModelDump.h"

#include <cstdlib>
#include <filesystem>

using namespace ambrel;
using ambrel::testing::dumpModel;
using ambrel::testing::FileOpsTest;
using ambrel::testing::readBytes;
namespace fs = std::filesystem;

namespace {

// Loading a model file and saving it gives the version 5 file byte for byte.
// The models are loaded by their bare names from the fixture folder, so item 0
// (the model file before the save) does not depend on where the tree lives.
class ConversionFixtureTest : public FileOpsTest,
                              public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        const char* data = std::getenv("AMBREL_TEST_DATA");
        ASSERT_NE(data, nullptr);
        fixtures_ = fs::path(data) / "fileops";
        platform.clock = {2026, 12, 13, 9, 5};
        designer.Initialize("KEY-42", "Fixture Host", fixtures_.string(), "");
    }
    void TearDown() override { processSettings() = {}; }

    fs::path fixtures_;
};

TEST_P(ConversionFixtureTest, SavesTheExpectedVersion5File) {
    const std::string name = GetParam();
    ASSERT_TRUE(designer.LoadModel(Variant::text(name + ".amm")));
    const std::string loaded = dumpModel(modelOf(designer));

    Variant out = Variant::text(dir.file("converted.amm"));
    ASSERT_TRUE(designer.SaveModel(out));
    EXPECT_EQ(readBytes(dir.file("converted.amm")), readBytes(fixtures_ / (name + ".v5.amm")));
    EXPECT_TRUE(platform.messages.empty());

    // The written file reads back to the same model.
    ASSERT_TRUE(designer.LoadModel(out));
    modelOf(designer).ModelFile = name + ".amm";
    EXPECT_EQ(dumpModel(modelOf(designer)), loaded);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ConversionFixtureTest, ::testing::Values("full-v5", "full-v4"));

} // namespace
