/*
 * Tests the delimited page as a whole: its captions and defaults, Apply splitting the preview and
 * rebuilding the fields, Ok and Cancel, help, state that carries between passes, and resizing. The
 * page is driven through the DelimitedPageTest fixture, and the results are read from the
 * controller's model and NextForm. Apply writes the delimiter and qualifier into the model, while
 * Ok writes the grid's fields and sets NextForm to "DelimSave". Geometry is checked in twips
 * against layOutDelimitedPage, converted with twipsToPixels and pixelsToTwips.
 */
#include "DelimitedPageFixture.h"

#include "wizard/delimited/DelimitedLayout.h"
#include "wizard/grid/PropertyGrid.h"
#include "wizard/grid/Twips.h"
#include "wizard/viewer/TwipGeometry.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>

namespace ambrel {
namespace {

using testing::column;
using testing::DelimitedPageTest;
using testing::Rows;

// The background of unselected grid cells and of the empty grid area.
const QColor Grey{223, 223, 223};

// Two lines of three values give three preview columns headed "Field No: n" and three Text/Trim
// fields named Field1 to Field3. The model already holds "," and the quote as qualifier, and Apply
// starts disabled.
TEST_F(DelimitedPageTest, ANewModelGetsTheDefaultBoxesAndOneTextFieldPerColumn) {
    showNew("a,b,c\r\n1,2,3");

    EXPECT_EQ(window.windowTitle(), "Define Delimited Fields");
    EXPECT_EQ(control<QGroupBox>("Delim_fraTop").title(),
              "Select delimiter, text qualifier and press the Apply button, then change field "
              "properties");
    EXPECT_EQ(control<QGroupBox>("Delim_fraField").title(), "Field Properties");
    QStringList labels;
    for (const QLabel* label : control<QGroupBox>("Delim_fraTop").findChildren<QLabel*>())
        labels << label->text();
    EXPECT_EQ(labels, (QStringList{"Delimiter: ", "Text Qualifier: "}));
    EXPECT_EQ(delimiterBox().currentText(), ",");
    EXPECT_EQ(qualifierBox().currentText(), "\"");
    EXPECT_FALSE(hasFieldNames().isChecked());
    EXPECT_EQ(hasFieldNames().text(), "First line contains field names");
    EXPECT_FALSE(button("Delim_cmdApply").isEnabled());

    EXPECT_EQ(previewHeaders(),
              (std::vector<std::string>{"Field No: 1", "Field No: 2", "Field No: 3"}));
    EXPECT_EQ(previewRows(), (Rows{{"a", "b", "c"}, {"1", "2", "3"}}));
    EXPECT_EQ(fieldRows(), (Rows{{"1", "Field1", "Text", "Trim", "No"},
                                 {"2", "Field2", "Text", "Trim", "No"},
                                 {"3", "Field3", "Text", "Trim", "No"}}));
    EXPECT_EQ(controller.model().Delimiter_FR, ",");
    EXPECT_EQ(controller.model().DelimTextQual_FR, "\"");

    // The last field made is the selected one.
    EXPECT_EQ(currentFieldRow(), 4);
    // Three fields plus two top rows make row 4 current, and its whole row is highlighted, down to
    // the Repeat cell.
    EXPECT_EQ(fieldGrid().cellBackground(4, 4), PropertyGrid::Highlight);
    EXPECT_EQ(fieldGrid().cellBackground(2, 0), Grey);
    EXPECT_EQ(fieldGrid().background(), Grey);
}

TEST_F(DelimitedPageTest, FieldGridHasItsColumnsHeaderAndSeparatorRow) {
    showNew("a");
    GridControl& grid = fieldGrid();
    const char* captions[] = {"Field No", "Field Name", "Type", "Format", "Repeat"};
    // Column widths are given in twips and compared after conversion to pixels.
    const int widths[] = {1000, 2000, 1000, 1000, 1000};
    ASSERT_EQ(grid.cols(), 5);
    for (int col = 0; col < 5; ++col) {
        EXPECT_EQ(grid.cellText(0, col), captions[col]);
        EXPECT_EQ(grid.columnWidth(col), twipsToPixels(widths[col]));
    }
    EXPECT_EQ(grid.cellText(1, 0), " ");
    // The header row is 1 twip high, and row 1 is the " " separator.
    EXPECT_EQ(grid.rowHeight(0), twipsToPixels(1));
    EXPECT_TRUE(grid.horizontalHeader()->font().bold());
    EXPECT_TRUE(grid.isLeftAligned(2, 3));
    // Text reads from the left, numbers from the right.
    EXPECT_TRUE(grid.isLeftAligned(2, 1));
    EXPECT_FALSE(grid.isLeftAligned(2, 0));
    EXPECT_EQ(grid.parentWidget()->objectName(), "Delim_fraField");
    // The grid sits inside Delim_fraField at 840 by 240 twips.
    EXPECT_EQ(grid.geometry().topLeft(), QPoint(twipsToPixels(840), twipsToPixels(240)));
}

// delimiter and qualifier are the tokens typed into the boxes, including {NONE} and {tab}. preview
// is the expected cell text. fieldNames is the expected Field Name column, whose field numbers
// must run from 1 to n.
struct PreviewCase {
    const char* name;
    const char* source;
    const char* delimiter;
    const char* qualifier;
    bool namesInFirstLine;
    Rows preview;
    std::vector<std::string> fieldNames;
};

// Short lines are padded with empty cells to match the widest line, four here. The {NONE}
// delimiter gives one empty column per line. Empty first-line names take Field1, Field2 and so on,
// counted only over the empty names. The qualifier keeps "x,y" whole, while {NONE} splits it. A
// trailing line end adds one empty line, and an empty file still yields Field1.
TEST_F(DelimitedPageTest, ApplySplitsThePreviewAndNamesTheFields) {
    const PreviewCase cases[] = {
        {"lines with different numbers of values",
         "a,b\r\n1,2,3,4\r\nx",
         ",",
         "\"",
         false,
         {{"a", "b", "", ""}, {"1", "2", "3", "4"}, {"x", "", "", ""}},
         {"Field1", "Field2", "Field3", "Field4"}},
        {"no delimiter", "a,b\r\nc", "{NONE}", "\"", false, {{""}, {""}}, {"Field1"}},
        {"first-line names with an empty value",
         "Id,,Amount\r\n1,2,3",
         ",",
         "\"",
         true,
         {{"Id", "", "Amount"}, {"1", "2", "3"}},
         {"Id", "Field1", "Amount"}},
        {"names A, empty, C, empty",
         "A,,C,",
         ",",
         "\"",
         true,
         {{"A", "", "C", ""}},
         {"A", "Field1", "C", "Field2"}},
        {"a tab inside a value",
         "a\tb;c\r\n1;2",
         ";",
         "\"",
         true,
         {{"a\x7f"
           "b",
           "c"},
          {"1", "2"}},
         {"a\x7f"
          "b",
          "c"}},
        {"tab token", "a\tb", "{tab}", "{NONE}", false, {{"a", "b"}}, {"Field1", "Field2"}},
        {"qualified values", "\"x,y\",z", ",", "\"", false, {{"x,y", "z"}}, {"Field1", "Field2"}},
        {"no qualifier",
         "\"x,y\",z",
         ",",
         "{NONE}",
         false,
         {{"\"x", "y\"", "z"}},
         {"Field1", "Field2", "Field3"}},
        {"a line end at the end of the file",
         "a,b\r\n",
         ",",
         "\"",
         false,
         {{"a", "b"}, {"", ""}},
         {"Field1", "Field2"}},
        {"names wanted from an empty file", "", ",", "\"", true, {{""}}, {"Field1"}},
    };
    for (const PreviewCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The check box is set before PrepareNew, then Apply splits again with the typed tokens,
        // which the model keeps exactly as typed.
        openSource(c.source);
        hasFieldNames().setChecked(c.namesInFirstLine);
        window.PrepareNew();
        qualifierBox().setEditText(c.qualifier);
        applyDelimiter(c.delimiter);

        EXPECT_EQ(previewRows(), c.preview);
        const Rows fields = fieldRows();
        EXPECT_EQ(column(fields, 1), c.fieldNames);
        std::vector<std::string> numbers;
        for (std::size_t k = 1; k <= c.fieldNames.size(); ++k)
            numbers.push_back(std::to_string(k));
        EXPECT_EQ(column(fields, 0), numbers);
        EXPECT_EQ(controller.model().Delimiter_FR, c.delimiter);
        EXPECT_EQ(controller.model().DelimTextQual_FR, c.qualifier);
    }
}

// Three columns share previewColumnWidth. For eight values each column is as wide as one of six:
// for 9300 twips, (9300 − 400) / 6 = 1483. The columns then overflow, and processEvents lets the
// scroll bar take a range.
TEST_F(DelimitedPageTest, ColumnsShareThePreviewWidthAndSevenOrMoreScrollSideways) {
    showNew("a,b,c");
    QTableView& grid = preview();
    EXPECT_EQ(grid.width(), twipsToPixels(9300));
    const int previewTwips = pixelsToTwips(grid.width());
    for (int col = 0; col < 3; ++col)
        EXPECT_EQ(grid.columnWidth(col), twipsToPixels(previewColumnWidth(previewTwips, 3)));

    openSource("1,2,3,4,5,6,7,8");
    window.PrepareNew();
    EXPECT_EQ(grid.model()->columnCount(), 8);
    for (int col = 0; col < 8; ++col)
        EXPECT_EQ(grid.columnWidth(col), twipsToPixels((previewTwips - 400) / 6));
    QApplication::processEvents();
    EXPECT_GT(grid.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(fieldRows().size(), 8u);
}

TEST_F(DelimitedPageTest, ApplyIsEnabledByEveryChangeOfTheBoxesAndTheCheckBox) {
    showNew("a");
    QPushButton& apply = button("Delim_cmdApply");
    EXPECT_EQ(apply.text(), "&Apply");

    // The typed ";" is added after the "," already in the box, so Apply stores ",;".
    QTest::keyClicks(delimiterBox().lineEdit(), ";");
    EXPECT_TRUE(apply.isEnabled());
    click("Delim_cmdApply");
    EXPECT_FALSE(apply.isEnabled());
    EXPECT_EQ(controller.model().Delimiter_FR, ",;");

    // Index 2 of the qualifier list is {NONE}. Every change enables Apply, and each Apply disables
    // it again.
    qualifierBox().setCurrentIndex(2);
    EXPECT_EQ(qualifierBox().currentText(), "{NONE}");
    EXPECT_TRUE(apply.isEnabled());
    click("Delim_cmdApply");
    EXPECT_FALSE(apply.isEnabled());

    QTest::mouseClick(&hasFieldNames(), Qt::LeftButton);
    EXPECT_TRUE(hasFieldNames().isChecked());
    EXPECT_TRUE(apply.isEnabled());
}

TEST_F(DelimitedPageTest, ApplyAfterEditsRebuildsEveryFieldAndRestartsTheNames) {
    showNew("a,b");
    typeIntoCell(2, 1, "Renamed");
    click("Delim_cmdFieldNew");
    ASSERT_EQ(fieldRows().size(), 3u);
    EXPECT_EQ(fieldRows()[0][1], "Renamed");
    EXPECT_EQ(fieldRows()[2][1], "Field3");

    // Two clicks leave the box unchecked but still enable Apply. Apply then drops the rename and
    // the added field and starts the names again at Field1.
    QTest::mouseClick(&hasFieldNames(), Qt::LeftButton);
    QTest::mouseClick(&hasFieldNames(), Qt::LeftButton);
    click("Delim_cmdApply");
    EXPECT_EQ(fieldRows(),
              (Rows{{"1", "Field1", "Text", "Trim", "No"}, {"2", "Field2", "Text", "Trim", "No"}}));
}

// "|" is typed but never applied, so Ok keeps ";" in the model. Ok stores the Type as "T" and
// Repeat as "False".
TEST_F(DelimitedPageTest, OkWithoutApplyKeepsTheAppliedDelimiterAndStoresTheGrid) {
    showNew("a;b");
    applyDelimiter(";");
    typeIntoCell(2, 1, "First");
    delimiterBox().setEditText("|");
    click("Delim_cmdSave");

    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(controller.NextForm, "DelimSave");
    EXPECT_EQ(controller.model().Delimiter_FR, ";");
    EXPECT_EQ(modelFields(),
              (Rows{{"1", "First", "T", "Trim", "False"}, {"2", "Field2", "T", "Trim", "False"}}));
}

// A field is put in the model before the page is shown, yet after both grid rows are deleted, Ok
// leaves the model with no fields at all.
TEST_F(DelimitedPageTest, OkWithNoFieldRowsSavesAnEmptyFieldList) {
    controller.model().AddField(AmModelField{});
    showNew("a,b");
    click("Delim_cmdFieldDel");
    click("Delim_cmdFieldDel");
    EXPECT_TRUE(fieldRows().empty());
    click("Delim_cmdSave");
    EXPECT_EQ(controller.model().FieldCount, 0);
    EXPECT_EQ(controller.NextForm, "DelimSave");
}

// Modify fills the boxes from the model and splits the preview with ";" and the "'" qualifier. It
// shows the fields in model order, turns N into Numeric and true into Yes, and makes the first
// field current rather than the last. After Ok, only the five grid values survive, and every other
// member equals that of a default-constructed field.
TEST_F(DelimitedPageTest, ModifyShowsTheModelsFieldsAndOkKeepsOnlyTheirFiveCells) {
    AmModel& model = controller.model();
    model.Delimiter_FR = ";";
    model.DelimTextQual_FR = "'";
    AmModelField amount;
    amount.Name = "Amount";
    amount.Typ = "N";
    amount.Format = ".";
    amount.Repeat = true;
    amount.FileDelimFieldNo = 2;
    amount.Start = 5;
    amount.Length = 7;
    amount.Line = 2;
    amount.Section = 3;
    amount.DelimFieldNo = 4;
    amount.Delimiter_FR = "x";
    amount.DelimTextQual_FR = "y";
    model.AddField(amount);
    AmModelField tabbed;
    tabbed.Name = "a\tb";
    tabbed.FileDelimFieldNo = 1;
    model.AddField(tabbed);

    showModify("'a;b';c");
    EXPECT_EQ(delimiterBox().currentText(), ";");
    EXPECT_EQ(qualifierBox().currentText(), "'");
    EXPECT_EQ(previewRows(), (Rows{{"a;b", "c"}}));
    EXPECT_FALSE(button("Delim_cmdApply").isEnabled());
    EXPECT_EQ(fieldRows(),
              (Rows{{"2", "Amount", "Numeric", ".", "Yes"}, {"1", "a\tb", "Text", "", "No"}}));
    EXPECT_EQ(currentFieldRow(), 2);

    click("Delim_cmdSave");
    ASSERT_EQ(model.FieldCount, 2);
    const AmModelField& stored = *model.Fields(0);
    EXPECT_EQ(modelFields(),
              (Rows{{"2", "Amount", "N", ".", "True"}, {"1", "a\tb", "T", "", "False"}}));
    const AmModelField fresh;
    EXPECT_EQ(stored.Start, fresh.Start);
    EXPECT_EQ(stored.Length, fresh.Length);
    EXPECT_EQ(stored.Line, fresh.Line);
    EXPECT_EQ(stored.Section, fresh.Section);
    EXPECT_EQ(stored.DelimFieldNo, fresh.DelimFieldNo);
    EXPECT_EQ(stored.Delimiter_FR, fresh.Delimiter_FR);
    EXPECT_EQ(stored.DelimTextQual_FR, fresh.DelimTextQual_FR);
    EXPECT_EQ(model.Delimiter_FR, ";");
}

// Cancel leaves the applied ";" in the model but stores no fields. Closing by the frame has the
// same outcome.
TEST_F(DelimitedPageTest, CancelAndClosingByTheFrameAskTheWizardToStop) {
    showNew("a;b");
    applyDelimiter(";");
    controller.NextForm = "DelimSave";
    click("Delim_cmdCancel");
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(controller.NextForm, "None");
    EXPECT_EQ(controller.model().Delimiter_FR, ";");
    EXPECT_EQ(controller.model().FieldCount, 0);

    showWindow();
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(controller.NextForm, "None");
    EXPECT_EQ(controller.model().FieldCount, 0);
}

// A working help call records topic 1022 and shows no message. When help fails, its text appears
// in an Ok box titled Ambrel, and the page stays open.
TEST_F(DelimitedPageTest, HelpOpensItsTopicOrShowsWhyItCannot) {
    showNew("a");
    click("Delim_cmdHelp");
    ASSERT_EQ(platform.helpShown.size(), 1u);
    EXPECT_EQ(platform.helpShown[0].topic, 1022);
    EXPECT_TRUE(platform.messages.empty());

    platform.helpFailure = "File not found: 'designer.hlp'";
    click("Delim_cmdHelp");
    EXPECT_EQ(platform.messages,
              (std::vector<testing::RecordedMessage>{
                  {"File not found: 'designer.hlp'", "Ambrel", MessageButtons::Ok}}));
    EXPECT_TRUE(window.isVisible());
}

// With names taken from the first line, the empty name becomes Field1.
TEST_F(DelimitedPageTest, CheckBoxAndNameCounterStayFromOnePassToTheNext) {
    openSource("Id,,Amount");
    hasFieldNames().setChecked(true);
    window.PrepareNew();
    showWindow();
    click("Delim_cmdSave");
    EXPECT_EQ(column(modelFields(), 1), (std::vector<std::string>{"Id", "Field1", "Amount"}));

    // The next pass modifies the saved model: nothing is rebuilt, so a new
    // field goes on from the counter of the last pass.
    controller.NextForm = "None";
    // PrepareModify keeps both the check box and the name counter, so New gives Field2.
    window.PrepareModify();
    showWindow();
    EXPECT_TRUE(hasFieldNames().isChecked());
    click("Delim_cmdFieldNew");
    EXPECT_EQ(fieldRows().back(),
              (std::vector<std::string>{"0", "Field2", "Variable", "FileName", "No"}));

    // PrepareNew rebuilds from the source with the box still checked. The added field is dropped,
    // and the names come out as in the first pass.
    window.PrepareNew();
    EXPECT_EQ(column(fieldRows(), 1), (std::vector<std::string>{"Id", "Field1", "Amount"}));
}

TEST_F(DelimitedPageTest, ResizingPlacesTheControlsAndSurvivesATinyWindow) {
    showNew("a");
    window.resize(twipsToPixels(12000), twipsToPixels(9000));
    QApplication::processEvents();
    // The window's actual size is read back in twips, so the expected layout is built from the
    // size that was really granted.
    const int W = pixelsToTwips(window.width());
    const int H = pixelsToTwips(window.height());
    const DelimitedLayout expected = layOutDelimitedPage(W, H);
    EXPECT_EQ(preview().geometry(), toPixels(expected.preview));
    EXPECT_EQ(control<QGroupBox>("Delim_fraField").geometry(), toPixels(expected.fieldFrame));
    EXPECT_EQ(control<QWidget>("Delim_fraButtons").geometry(), toPixels(expected.buttonRow));
    EXPECT_EQ(fieldGrid().geometry(), toPixels(expected.fieldGrid));
    EXPECT_EQ(control<QGroupBox>("Delim_fraTop").geometry().width(),
              twipsToPixels(expected.topBand.width));

    // At 20 by 20 pixels the computed sizes go negative, and the controls must clamp them to zero.
    window.resize(20, 20);
    QApplication::processEvents();
    EXPECT_EQ(preview().height(), 0);
    EXPECT_EQ(fieldGrid().width(), 0);
}

} // namespace
} // namespace ambrel
