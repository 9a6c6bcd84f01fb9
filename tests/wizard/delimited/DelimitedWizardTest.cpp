// Designing and modifying a delimited model through the component, with the
// real wizard windows and a scripted user.
#include "tests/support/GuiApplication.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/TempFolder.h"
#include "tests/wizard/grid/GridTestSupport.h"

#include "model/AmModel.h"
#include "platform/qt/Cp1252.h"
#include "platform/testing/ScriptedPlatform.h"
#include "wizard/delimited/frmNewD20.h"
#include "wizard/fixed/frmNewF30.h"
#include "wizard/grid/GridControl.h"

#include <ambrel/Ambrel.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace ambrel {
namespace {

using testing::clickGridCell;
using testing::whenModal;

// The scripted port with the Qt wizard windows in place of scripted ones.
class WizardWindowsPlatform : public testing::ScriptedPlatform {
public:
    // Each window is a member, so every override call returns the same instance, and the instance
    // lives as long as the test's platform.
    frmNewF30 fixed;
    frmNewD20 delimited;
    FixedWizardWindow& fixedWizardWindow() override { return fixed; }
    DelimitedWizardWindow& delimitedWizardWindow() override { return delimited; }
};

std::string readFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    // A file that cannot be opened yields an empty string, so the comparison fails instead of
    // throwing.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string fixture(const std::string& name) {
    const char* data = std::getenv("AMBREL_TEST_DATA");
    // Expected files come from AMBREL_TEST_DATA when it is set, else from tests/data relative to
    // the current folder, always under its delimited subfolder.
    return readFile(std::string(data ? data : "tests/data") + "/delimited/" + name);
}

template <typename W> W& child(QWidget& window, const char* name) {
    W* found = window.findChild<W*>(name);
    if (!found)
        throw std::runtime_error(std::string("no control ") + name);
    return *found;
}

void click(QWidget& window, const char* name) {
    // Looking the control up as QAbstractButton lets the same helper click push buttons, check
    // boxes and radio buttons.
    QTest::mouseClick(&child<QAbstractButton>(window, name), Qt::LeftButton);
}

// Types over a field grid cell in its text editor.
void typeIntoCell(QWidget& window, int row, int col, const char* text) {
    clickGridCell(child<GridControl>(window, "Delim_FieldGrid"), row, col);
    QTest::keyClicks(&child<QLineEdit>(window, "Delim_txt"), text);
}

// Picks a type by its first letter in the list editor of the Type cell.
void pickType(QWidget& window, int row, const char* letter) {
    clickGridCell(child<GridControl>(window, "Delim_FieldGrid"), row, 2);
    // Column 2 is the Type column; the page turns the letter into a type, so "n" on row 4 (Amount)
    // later reads back as Numeric.
    child<QComboBox>(window, "Delim_cbo").setEditText(letter);
}

class DelimitedWizardTest : public testing::GuiTest {
protected:
    DelimitedWizardTest() {
        // Two records under a header line of four names; the quoted "Smith, J" keeps its comma as
        // one field.
        folder.write("orders.csv", "Id,Customer,Amount,Date\r\n"
                                   "1,\"Smith, J\",12.50,01/02/2026\r\n"
                                   "2,Brown,7.25,03/04/2026\r\n");
        // The folder becomes current, so the model's file names are relative.
        designer.Initialize("ORD-1", "Order Loader", folder.file(""), "designer.hlp");
    }

    bool saveAs(const std::string& name) {
        Variant file = Variant::text(name);
        return designer.SaveModel(file);
    }

    WizardWindowsPlatform platform;
    // Members are built in order and destroyed in reverse, so the platform is installed before the
    // designer exists and stays installed until the designer and folder are gone.
    testing::ScopedPlatform installed{platform};
    testing::TempFolder folder;
    Ambrel designer;
};

TEST_F(DelimitedWizardTest, NewModelDesignsADelimitedModelOnACsvFile) {
    // A relative name is enough because Initialize made the temporary folder current.
    platform.answerDialog("orders.csv");
    // Each script runs when its window is shown modally: the start page picks option index 1 and
    // goes on to the delimited page.
    whenModal<frmNewF30>([](frmNewF30& start) {
        click(start, "StartBottom_Option1(1)");
        click(start, "StartBottom_cmdNext");
    });
    whenModal<frmNewD20>([](frmNewD20& page) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&page));
        click(page, "Delim_chkFileHasFieldNames");
        click(page, "Delim_cmdApply");
        // Data rows start at grid row 2 after Apply, so rows 4 and 5 are Amount and Date, and row
        // 3 column 4 is Customer's Yes/No column.
        pickType(page, 4, "n");
        pickType(page, 5, "d");
        typeIntoCell(page, 3, 4, "yes");
        click(page, "Delim_cmdSave");
    });

    ASSERT_TRUE(designer.NewModel());

    EXPECT_TRUE(designer.IsModelLoaded());
    // The delimited window must not be left minimized once the wizard returns.
    EXPECT_EQ(platform.delimited.windowState() & Qt::WindowMinimized, 0);
    ASSERT_TRUE(saveAs("orders.amm"));
    EXPECT_EQ(readFile(folder.file("orders.amm")), fixture("orders-new.amm"));
}

TEST_F(DelimitedWizardTest, ModifyModelChangesTheFieldsOfASavedModel) {
    // Starts from the file that the first test expects NewModel to save.
    folder.write("orders.amm", fixture("orders-new.amm"));
    ASSERT_TRUE(designer.LoadModel(Variant::text("orders.amm")));
    whenModal<frmNewD20>([](frmNewD20& page) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&page));
        EXPECT_TRUE(page.isMaximized());
        // The saved fields come back as they were, the first one selected.
        EXPECT_EQ(page.fieldGrid().grid().dataRows(),
                  (std::vector<std::vector<std::string>>{{"1", "Id", "Text", "Trim", "No"},
                                                         {"2", "Customer", "Text", "Trim", "Yes"},
                                                         {"3", "Amount", "Numeric", ".", "No"},
                                                         {"4", "Date", "Date", "MDY", "No"}}));
        // Row 2 holds the first field, Id.
        EXPECT_EQ(page.fieldGrid().grid().currentRow(), 2);
        // Preview row 0 is the header line, so row 1 column 1 is the first record's quoted
        // customer, with its quotes removed and its comma kept.
        EXPECT_EQ(page.preview().cellText(1, 1), "Smith, J");
        typeIntoCell(page, 3, 1, "Name");
        // Selects row 5, Date, so the following delete removes that field before a new one is
        // added.
        clickGridCell(child<GridControl>(page, "Delim_FieldGrid"), 5, 0);
        click(page, "Delim_cmdFieldDel");
        click(page, "Delim_cmdFieldNew");
        click(page, "Delim_cmdSave");
    });

    ASSERT_TRUE(designer.ModifyModel());

    ASSERT_TRUE(saveAs("orders.amm"));
    EXPECT_EQ(readFile(folder.file("orders.amm")), fixture("orders-modified.amm"));
}

} // namespace
} // namespace ambrel
