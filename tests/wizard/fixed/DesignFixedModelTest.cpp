/*
 * Drives the fixed wizard end to end as a user would, then checks what the host component reads
 * back. The test installs a platform whose fixed window is real and answers its file dialog with a
 * copy of the sample report. The user script is queued on a zero-delay timer, so it runs inside
 * the modal show that NewModel starts; it sets a marker from the page header and drags out three
 * fields. The saved model file and every field property are then compared with expected values.
 */
#include "PageTestSupport.h"

#include <ambrel/Ambrel.h>

#include <QRadioButton>
#include <QTimer>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace ambrel::testing {
namespace {

std::string readFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream bytes;
    // Copies the stream buffer, so the bytes arrive unchanged, line ends included.
    bytes << in.rdbuf();
    return bytes.str();
}

std::string replaceAll(std::string text, const std::string& what, const std::string& by) {
    // Searching resumes after the inserted text, so the replacement is never searched again; e.g.
    // "a{FOLDER}b" with "/t" becomes "a/tb".
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + by.size()))
        text.replace(at, what.size(), by);
    return text;
}

// The scripted platform with the real fixed window in place of the scripted one.
class DesignerPlatform : public ScriptedPlatform {
public:
    frmNewF30 window;
    FixedWizardWindow& fixedWizardWindow() override { return window; }
};

// Hides the window however a script ends, so that its modal show returns.
struct EndsModalShow {
    QWidget& window;
    // The destructor runs even when an ASSERT returns early, so NewModel's modal show always
    // returns and the test cannot hang.
    ~EndsModalShow() { window.hide(); }
};

class DesignFixedModelTest : public GuiTest {
protected:
    template <typename T = QWidget> T* child(const char* name) {
        T* found = platform.window.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void click(const char* name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }
    QLineEdit* lineBox(int row) {
        // Line boxes carry their row index in the object name, e.g. row 5 is FileSel_txt(5).
        return child<QLineEdit>(QStringLiteral("FileSel_txt(%1)").arg(row).toUtf8().constData());
    }
    void dragAndName(int row, int firstColumn, int lastColumn, const char* name) {
        dragOver(*lineBox(row), firstColumn, lastColumn);
        // After the drag the focus is in the name editor, so the keys go to whichever widget holds
        // focus.
        QTest::keyClicks(QApplication::focusWidget(), name);
    }

    // What a user does from the start page to "&Ok" on the field page.
    void designOnTheSampleReport() {
        frmNewF30& window = platform.window;
        EndsModalShow end{window};
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        EXPECT_TRUE(child<QRadioButton>("StartBottom_Option1(0)")->isChecked());
        click("StartBottom_cmdNext");

        // The page header line becomes the marker; its page number may vary.
        doubleClick(*lineBox(0), {20, 5});
        QLineEdit* box = child<QLineEdit>("MarkerGrid_txtMarkerStr");
        EXPECT_TRUE(box->hasFocus());
        // Overwrites the three characters from index 78 with ###, which the expected marker text
        // below shows at its end after "Page".
        box->setSelection(78, 3);
        QTest::keyClicks(box, "###");
        click("MarkerGrid_cmdTest(0)");
        click("MarkerBottom_cmdFields");

        // Inclusive column spans: 79 to 81 gives Start 79 and Length 3, 71 to 80 gives Length 10,
        // 11 to 15 gives Length 5.
        dragAndName(0, 79, 81, "Page");
        dragAndName(1, 71, 80, "Printed");
        dragAndName(5, 11, 15, "Customer No");
        click("FieldBottom_cmdSave");
    }

    DesignerPlatform platform;
    ScopedPlatform guard{platform};
    TempFolder folder;
};

TEST_F(DesignFixedModelTest, UserDesignsAModelOnTheSampleReportAndTheHostReadsItBack) {
    const std::string source =
        folder.write("sales-report.txt", readFile(AMBREL_SAMPLES "/sales-report.txt"));
    Ambrel designer;
    designer.Initialize("PAGES-KEY", "Pages Importer", folder.file(""), "");
    platform.answerDialog(source);
    // The timer fires only once the event loop runs, which first happens inside the modal show
    // that NewModel starts.
    QTimer::singleShot(0, [this] { designOnTheSampleReport(); });

    ASSERT_TRUE(designer.NewModel());

    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(designer.IsModelLoaded());
    Variant target = Variant::text(folder.file("designed.amm"));
    ASSERT_TRUE(designer.SaveModel(target));
    const char* data = std::getenv("AMBREL_TEST_DATA");
    // This comparison needs the test data folder set; there is no default.
    ASSERT_NE(data, nullptr);
    const std::string expected =
        replaceAll(readFile(std::string(data) + "/pages/designed-sales-report.amm"), "{FOLDER}",
                   folder.file(""));
    EXPECT_EQ(readFile(folder.file("designed.amm")), expected);

    ASSERT_EQ(designer.MarkerCount(), 1);
    EXPECT_EQ(designer.MarkerPropertyGet(0, 1).asText(),
              "NORTHWIND WHOLESALE LTD          SALES BY CUSTOMER                       Page ###");
    // Twelve properties per field in FieldPropertyGet order; index 5 holds the line offsets 0, 1
    // and 5, which are the dragged rows, since the marker matches on row 0.
    const std::vector<std::vector<Variant>> fields = {
        {Variant::text("Page"), Variant::text("T"), Variant::text("Trim"), Variant::boolean(false),
         Variant::integer(1), Variant::integer(0), Variant::integer(79), Variant::integer(3),
         Variant::integer(0), Variant::text(""), Variant::text(""), Variant::integer(0)},
        {Variant::text("Printed"), Variant::text("T"), Variant::text("Trim"),
         Variant::boolean(false), Variant::integer(1), Variant::integer(1), Variant::integer(71),
         Variant::integer(10), Variant::integer(0), Variant::text(""), Variant::text(""),
         Variant::integer(0)},
        {Variant::text("Customer No"), Variant::text("T"), Variant::text("Trim"),
         Variant::boolean(false), Variant::integer(1), Variant::integer(5), Variant::integer(11),
         Variant::integer(5), Variant::integer(0), Variant::text(""), Variant::text(""),
         Variant::integer(0)}};
    ASSERT_EQ(designer.FieldCount(), 3);
    ASSERT_EQ(designer.FieldPropertyCount(), 12);
    for (std::int16_t f = 0; f < 3; ++f)
        for (std::int16_t p = 0; p < 12; ++p)
            EXPECT_EQ(designer.FieldPropertyGet(f, p), fields[f][p]) << f << " " << p;
}

} // namespace
} // namespace ambrel::testing
