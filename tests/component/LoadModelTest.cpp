/*
 * Tests LoadModel on the scripted platform with small model files in both formats: version 5,
 * headed "[Ambrel 5 Model]", and version 4, an INI-like file. A good load keeps the given name as
 * ModelFile, clears the dirty flag, sets IsModelLoaded and makes the model's folder the working
 * directory. A missing or empty name and a file that is no model each show one message, while an
 * empty file or a header with trailing spaces fails silently. Without a name the Open dialog asks,
 * and cancelling the unsaved-changes question keeps the old model.
 */
#include "FileOpsFixture.h"

#include "component/DesignerModel.h"
#include "model/AmModel.h"

#include <filesystem>

using namespace ambrel;
using ambrel::testing::FileOpsTest;
using ambrel::testing::RecordedMessage;
namespace fs = std::filesystem;

namespace {

// Its source file is expected to read back as "orders.txt".
const std::string SmallModel5 = "[Ambrel 5 Model]\r\n-2,\"\"\r\n2,\"orders.txt\"\r\n"
                                "-4,\"\"\r\n0,\"Amount\"\r\n-9999,\"\"\r\n";
// The version 4 form keeps the source file under a key in [Parameters], expected back as
// "legacy.txt".
const std::string SmallModel4 =
    "[Ambrel Model]\r\nVersion=4.0\r\n[Parameters]\r\nSource File=legacy.txt\r\n";

class LoadModelTest : public FileOpsTest {
protected:
    RecordedMessage loadMessage(const std::string& text) const {
        return {text, "Ambrel Load Model", MessageButtons::Ok};
    }
};

TEST_F(LoadModelTest, LoadsBothVersionsAndEntersTheModelsFolder) {
    fs::create_directories(dir.path() / "models");
    struct Case {
        std::string name;
        std::string bytes;
        std::string sourceFile;
    };
    const Case cases[] = {
        {"models/v5.amm", SmallModel5, "orders.txt"},
        {"models/v4.amm", SmallModel4, "legacy.txt"},
    };
    for (const Case& c : cases) {
        // Each case starts in the temp folder, because the previous load moved into models.
        fs::current_path(dir.path());
        const std::string file = dir.write(c.name, c.bytes);
        // Making the model dirty forces the unsaved-changes question; the queued No drops the
        // change so the load goes on.
        designer.DestTable("dirty before");
        platform.messageAnswers.push_back(MessageAnswer::No);

        ASSERT_TRUE(designer.LoadModel(Variant::text(file))) << file;
        EXPECT_EQ(designer.SourceFile(), c.sourceFile);
        EXPECT_EQ(designer.ModelFile(), file);
        EXPECT_FALSE(modelOf(designer).IsDirty);
        EXPECT_TRUE(designer.IsModelLoaded());
        // equivalent, not ==, so that two spellings of the same folder compare equal.
        EXPECT_TRUE(fs::equivalent(fs::current_path(), dir.path() / "models"));
    }
}

TEST_F(LoadModelTest, BackslashesInTheNameSeparateFolders) {
    fs::create_directories(dir.path() / "models");
    dir.write("models/a.amm", SmallModel5);
    std::string name = dir.file("models/a.amm");
    for (char& c : name) {
        if (c == '/')
            c = '\\';
    }
    ASSERT_TRUE(designer.LoadModel(Variant::text(name)));
    // ModelFile keeps the name exactly as given, backslashes included.
    EXPECT_EQ(designer.ModelFile(), name);
    EXPECT_TRUE(fs::equivalent(fs::current_path(), dir.path() / "models"));
}

TEST_F(LoadModelTest, AMissingFileIsReportedAndLeavesAnEmptyModel) {
    // An empty name is reported as a missing file too; only calling LoadModel with no argument
    // opens the dialog.
    for (const std::string& name : {dir.file("missing.amm"), std::string()}) {
        platform.messages.clear();
        designer.SourceFile("before.txt");
        // The flag is cleared so that the failing load does not ask the unsaved-changes question
        // first.
        modelOf(designer).IsDirty = false;
        EXPECT_FALSE(designer.LoadModel(Variant::text(name)));
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0], loadMessage("Model file '" + name + "' not found."));
        // The failed load leaves an empty model: the source file is "", not "before.txt".
        EXPECT_EQ(designer.ParameterPropertyGet(2), Variant::text(""));
    }
}

TEST_F(LoadModelTest, AFileThatIsNoModelIsReported) {
    const std::string name = dir.write("notes.amm", "Dear diary\r\n");
    EXPECT_FALSE(designer.LoadModel(Variant::text(name)));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0], loadMessage("File '" + name + "' is not an Ambrel model."));
}

TEST_F(LoadModelTest, UnreadableFilesFailWithoutAMessage) {
    // An empty file and a header followed by two spaces: both must fail without any message.
    for (const std::string& bytes : {std::string(), std::string("[Ambrel 5 Model]  \r\n")}) {
        const std::string name = dir.write("quiet.amm", bytes);
        EXPECT_FALSE(designer.LoadModel(Variant::text(name)));
    }
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_FALSE(designer.IsModelLoaded());
}

TEST_F(LoadModelTest, WithoutANameTheOpenDialogAsks) {
    const std::string name = dir.write("chosen.amm", SmallModel5);
    // The first call's dialog is cancelled and the load fails; the second is answered, so two
    // dialogs are recorded.
    platform.cancelDialog();
    EXPECT_FALSE(designer.LoadModel());
    platform.answerDialog(name);
    EXPECT_TRUE(designer.LoadModel());
    ASSERT_EQ(platform.dialogs.size(), 2u);
    EXPECT_EQ(platform.dialogs[1].title, "Select Model to Load");
    EXPECT_EQ(designer.ModelFile(), name);
}

TEST_F(LoadModelTest, CancellingTheDirtyQuestionKeepsTheOldModel) {
    designer.DestTable("unsaved");
    platform.messageAnswers.push_back(MessageAnswer::Cancel);
    // Cancel stops the load before the file is read, so the old text and the dirty flag remain.
    EXPECT_FALSE(designer.LoadModel(Variant::text(dir.write("a.amm", SmallModel5))));
    EXPECT_EQ(designer.DestTable(), "unsaved");
    EXPECT_TRUE(modelOf(designer).IsDirty);
}

TEST_F(LoadModelTest, IsModelLoadedStaysTrueAfterALaterFailure) {
    ASSERT_TRUE(designer.LoadModel(Variant::text(dir.write("a.amm", SmallModel5))));
    // The failed load leaves an empty model (FieldCount is 0), yet IsModelLoaded stays true.
    EXPECT_FALSE(designer.LoadModel(Variant::text(dir.file("gone.amm"))));
    EXPECT_TRUE(designer.IsModelLoaded());
    EXPECT_EQ(designer.FieldCount(), 0);
}

} // namespace
