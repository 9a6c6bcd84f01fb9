/*
 * Tests the field-property grid of the delimited page through the DelimitedPageTest fixture. A
 * click on a cell opens the text editor for columns 0, 1 and 4, or the list editor for columns 2
 * and 3. Typed text is committed only when leaveEditor moves the focus away. Row 0 is the header
 * and row 1 a separator, so field i sits on grid row i + 2, and the last of n fields is row n + 1.
 * Each test reads the grid through fieldRows and, after Ok, reads the model through modelFields,
 * where Type becomes one letter and Repeat becomes True or False.
 */
#include "DelimitedPageFixture.h"

#include "wizard/grid/PropertyGrid.h"

#include <QAbstractItemView>

namespace ambrel {
namespace {

using testing::column;
using testing::DelimitedPageTest;
using testing::Rows;

using Texts = std::vector<std::string>;

// Collects every entry of a combo box in order, so a test can compare the whole list editor with a
// plain vector.
Texts listItems(const QComboBox& box) {
    Texts items;
    for (int i = 0; i < box.count(); ++i)
        items.push_back(fromQString(box.itemText(i)));
    return items;
}

// Each button is found by its object name, and SCOPED_TRACE names the one that failed. The up and
// down buttons have no caption, and only the up button is checked for an icon.
TEST_F(DelimitedPageTest, RowButtonsCarryTheirCaptionsAndTips) {
    showNew("a");
    const struct {
        const char* name;
        const char* caption;
        const char* tip;
    } buttons[] = {
        {"Delim_cmdFieldNew", "&New", "Create new field"},
        {"Delim_cmdFieldCopy", "&Copy", "Copy selected field"},
        {"Delim_cmdFieldDel", "&Delete", "Delete selected field"},
        {"Delim_cmdFieldOrder(0)", "", "Move selected field up"},
        {"Delim_cmdFieldOrder(1)", "", "Move selected field down"},
        {"Delim_cmdHelp", "&Help", ""},
        {"Delim_cmdCancel", "Cancel", ""},
        {"Delim_cmdSave", "&Ok", ""},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(button(b.name).text(), b.caption);
        EXPECT_EQ(button(b.name).toolTip(), b.tip);
    }
    EXPECT_FALSE(button("Delim_cmdFieldOrder(0)").icon().isNull());
}

// before[0] is grid row 2, the only field. After each leaveEditor the rows must still equal
// before, and no message may appear, so opening an editor alone writes nothing back.
TEST_F(DelimitedPageTest, ClickingACellOpensItsEditorWithoutChangingTheCell) {
    showNew("a");
    const Rows before = fieldRows();
    for (int col : {0, 1, 4}) {
        clickCell(2, col);
        EXPECT_TRUE(textEditor().isVisible());
        EXPECT_EQ(textEditor().selectedText(), toQString(before[0][col]));
        leaveEditor();
    }
    for (int col : {2, 3}) {
        clickCell(2, col);
        EXPECT_TRUE(listEditor().isVisible());
        EXPECT_EQ(listEditor().currentText(), toQString(before[0][col]));
        leaveEditor();
        EXPECT_FALSE(listEditor().isVisible());
    }
    EXPECT_EQ(fieldRows(), before);
    EXPECT_TRUE(platform.messages.empty());
}

// cellType is the Type cell before the edit, typed is the edit text, shown is what both the cell
// and the list show afterwards, and format is the expected Format cell, where "kept" means it was
// not reset.
struct TypeCase {
    const char* cellType;
    const char* typed;
    const char* shown;
    const char* format;
};

// Format is preset to "kept" so that a reset shows. On Text, "n" gives Numeric with Format "." and
// "V" gives Variable with FileName, so the letter's case does not matter. Typing "Date" over Date
// keeps the format because the type is unchanged. "x" matches no item and leaves Text, and an
// empty text leaves Numeric.
TEST_F(DelimitedPageTest, TypeIsPickedByFirstLetterAndResetsTheFormatOnlyWhenItChanges) {
    showNew("a");
    const TypeCase cases[] = {
        {"Text", "n", "Numeric", "."},         {"Text", "d", "Date", "MDY"},
        {"Text", "V", "Variable", "FileName"}, {"Numeric", "t", "Text", "Trim"},
        {"Date", "Date", "Date", "kept"}, // the same type again
        {"Text", "x", "Text", "kept"},    // refused
        {"Numeric", "", "Numeric", "kept"},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(std::string(c.cellType) + " <- '" + c.typed + "'");
        fieldGrid().setCellText(2, 2, c.cellType);
        fieldGrid().setCellText(2, 3, "kept");
        clickCell(2, 2);
        EXPECT_EQ(listItems(listEditor()), (Texts{"Text", "Numeric", "Date", "Variable"}));
        listEditor().setEditText(c.typed);
        EXPECT_EQ(listEditor().currentText(), c.shown);
        EXPECT_EQ(fieldGrid().cellText(2, 2), c.shown);
        EXPECT_EQ(fieldGrid().cellText(2, 3), c.format);
        leaveEditor();
    }
}

// The format list follows the Type cell's text. Lower-case "variable" still gets the Variable
// list, and an unknown type gets an empty list. The last step shows that the Format cell takes
// text that is not in its list.
TEST_F(DelimitedPageTest, FormatListFollowsTheRowsTypeAndTakesAnyText) {
    showNew("a");
    const struct {
        const char* type;
        Texts items;
    } cases[] = {
        {"Text", {"Trim", "Raw"}},
        {"Numeric", {".", ","}},
        {"Date", {"MDY", "DMY", "YMD", "MDYHNS", "DMYHNS", "YMDHNS"}},
        {"variable", {"FileName", "FilePath", "FileFull", "RecordNo", "LineNo"}},
        {"Other", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        fieldGrid().setCellText(2, 2, c.type);
        clickCell(2, 3);
        EXPECT_EQ(listItems(listEditor()), c.items);
        leaveEditor();
    }
    clickCell(2, 3);
    listEditor().setEditText("yyyy-mm");
    EXPECT_EQ(fieldGrid().cellText(2, 3), "yyyy-mm");
}

// A null stored means the entry is refused: the cell keeps its preset "1" and exactly one "Invalid
// property value" message is recorded.
struct FieldNoCase {
    const char* typed;
    const char* stored;
};

// Messages are cleared in each pass so each case is judged alone. " 7 " is trimmed to 7. 32767 is
// accepted and 32768 refused, so the limit is the largest 16-bit signed value. 0 and negative
// numbers are refused, and "2.5" stores its whole part, 2.
TEST_F(DelimitedPageTest, FieldNoTakesOnlyPositiveWholeNumbersThatFitTheModel) {
    showNew("a");
    const testing::RecordedMessage refusal{"Invalid property value", "Ambrel", MessageButtons::Ok};
    const FieldNoCase cases[] = {
        {" 7 ", "7"},     {"32767", "32767"}, {"0", nullptr},     {"-3", nullptr},
        {"abc", nullptr}, {"32768", nullptr}, {"99999", nullptr}, {"2.5", "2"},
    };
    for (const FieldNoCase& c : cases) {
        SCOPED_TRACE(c.typed);
        platform.messages.clear();
        fieldGrid().setCellText(2, 0, "1");
        typeIntoCell(2, 0, c.typed);
        leaveEditor();
        EXPECT_FALSE(textEditor().isVisible());
        EXPECT_EQ(fieldGrid().cellText(2, 0), c.stored ? c.stored : "1");
        EXPECT_EQ(platform.messages, c.stored ? std::vector<testing::RecordedMessage>{}
                                              : std::vector<testing::RecordedMessage>{refusal});
    }
}

// Seven values give seven fields on grid rows 2 to 8, and each Repeat cell keeps its typed text
// unchanged. Only Ok reads it: "yes", "Y" and "y" become true, while "No", "n", "1" and "" become
// false.
TEST_F(DelimitedPageTest, RepeatIsFreeTextThatOkReadsByItsFirstLetter) {
    const struct {
        const char* typed;
        bool repeat;
    } cases[] = {{"yes", true}, {"Y", true},  {"y", true}, {"No", false},
                 {"n", false},  {"1", false}, {"", false}};
    showNew("1,2,3,4,5,6,7");
    for (std::size_t i = 0; i < std::size(cases); ++i)
        typeIntoCell(2 + static_cast<int>(i), 4, cases[i].typed);
    leaveEditor();
    const Rows rows = fieldRows();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(rows[i][4], cases[i].typed);

    click("Delim_cmdSave");
    ASSERT_EQ(controller.model().FieldCount, 7);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].typed);
        EXPECT_EQ(controller.model().Fields(static_cast<int>(i))->Repeat, cases[i].repeat);
    }
}

// With three fields already made, New appends field 0 named Field4, typed Variable with format
// FileName. It lands on grid row 5 as the highlighted current row, and row 4 turns back to grey.
TEST_F(DelimitedPageTest, NewFieldIsAVariableFieldNamedFromTheCounter) {
    showNew("a,b,c");
    click("Delim_cmdFieldNew");
    EXPECT_EQ(fieldRows().back(), (Texts{"0", "Field4", "Variable", "FileName", "No"}));
    EXPECT_EQ(currentFieldRow(), 5);
    EXPECT_EQ(fieldGrid().cellBackground(5, 0), PropertyGrid::Highlight);
    EXPECT_EQ(fieldGrid().cellBackground(4, 0), QColor(223, 223, 223));

    click("Delim_cmdSave");
    EXPECT_EQ(modelFields().back(), (Texts{"0", "Field4", "V", "FileName", "False"}));
}

// The copy repeats every cell of row 2, field number 1 included. A later New therefore yields
// Field4, and after Ok the model's first and third fields are equal.
TEST_F(DelimitedPageTest, CopyDuplicatesTheSelectedFieldAndOkWritesBoth) {
    showNew("a,b");
    typeIntoCell(2, 1, "Amount");
    click("Delim_cmdFieldCopy");
    EXPECT_EQ(fieldRows(), (Rows{{"1", "Amount", "Text", "Trim", "No"},
                                 {"2", "Field2", "Text", "Trim", "No"},
                                 {"1", "Amount", "Text", "Trim", "No"}}));
    EXPECT_EQ(currentFieldRow(), 4);
    // The copy took a generated name before its cells were copied.
    click("Delim_cmdFieldNew");
    EXPECT_EQ(fieldRows().back()[1], "Field4");

    click("Delim_cmdSave");
    const Rows stored = modelFields();
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_EQ(stored[0], stored[2]);
}

// Deleting the only field leaves just the header and separator rows, with row 1 current. The four
// row buttons then change nothing and show no message.
TEST_F(DelimitedPageTest, DeletingTheOnlyFieldLeavesNothingSelectedForTheRowButtons) {
    showNew("a");
    click("Delim_cmdFieldDel");
    EXPECT_EQ(fieldGrid().rows(), 2);
    EXPECT_EQ(currentFieldRow(), 1);
    for (const char* name : {"Delim_cmdFieldCopy", "Delim_cmdFieldDel", "Delim_cmdFieldOrder(0)",
                             "Delim_cmdFieldOrder(1)"})
        click(name);
    EXPECT_EQ(fieldGrid().rows(), 2);
    EXPECT_EQ(fieldGrid().cellText(1, 0), " ");
    EXPECT_TRUE(platform.messages.empty());
}

// Down on the last field does nothing. Two Ups carry Field3 to row 2, and field numbers move with
// their rows. A third Up is refused at the top. Deleting the top field selects Field1, which now
// sits on row 2.
TEST_F(DelimitedPageTest, UpAndDownMoveTheSelectedFieldAndStopAtTheEnds) {
    showNew("a,b,c");
    click("Delim_cmdFieldOrder(1)"); // the last field is selected
    EXPECT_EQ(fieldRows()[2][1], "Field3");
    click("Delim_cmdFieldOrder(0)");
    click("Delim_cmdFieldOrder(0)");
    EXPECT_EQ(column(fieldRows(), 1), (Texts{"Field3", "Field1", "Field2"}));
    EXPECT_EQ(column(fieldRows(), 0), (Texts{"3", "1", "2"}));
    EXPECT_EQ(currentFieldRow(), 2);
    click("Delim_cmdFieldOrder(0)");
    EXPECT_EQ(column(fieldRows(), 1), (Texts{"Field3", "Field1", "Field2"}));
    click("Delim_cmdFieldDel");
    EXPECT_EQ(column(fieldRows(), 1), (Texts{"Field1", "Field2"}));
    EXPECT_EQ(currentFieldRow(), 2);
}

// The rows are filled by hand so that sorting by name and sorting by number give different orders.
TEST_F(DelimitedPageTest, HeaderClickSortsTheFieldsAndLeavesNoneSelected) {
    showNew("a,b,c,d");
    const Rows rows{{"10", "b", "Text", "Trim", "No"},
                    {"9", "a", "Text", "Trim", "No"},
                    {"2", "a", "Date", "MDY", "No"},
                    {"1", "c", "Text", "Trim", "No"}};
    for (int r = 0; r < 4; ++r)
        for (int col = 0; col < 5; ++col)
            fieldGrid().setCellText(2 + r, col, rows[r][col]);

    // Sorting by name leaves only the separator row current and every data row grey. Copy and
    // Delete then find no field, so the count stays at four.
    clickCell(0, 1);
    EXPECT_EQ(column(fieldRows(), 0), (Texts{"2", "9", "10", "1"}));
    EXPECT_EQ(currentFieldRow(), 1);
    EXPECT_EQ(fieldGrid().cellText(1, 0), " ");
    for (int row = 2; row < 6; ++row)
        EXPECT_EQ(fieldGrid().cellBackground(row, 0), QColor(223, 223, 223));
    click("Delim_cmdFieldCopy");
    click("Delim_cmdFieldDel");
    EXPECT_EQ(fieldRows().size(), 4u);

    // Field No sorts as numbers: 1, 2, 9, 10, where text order would give 1, 10, 2, 9.
    clickCell(0, 0);
    EXPECT_EQ(column(fieldRows(), 0), (Texts{"1", "2", "9", "10"}));
}

} // namespace
// Apply on a line of thousands of values makes as many fields; the last one is
// selected and scrolled into view.
TEST_F(DelimitedPageTest, TheLastOfThousandsOfFieldsIsSelectedInView) {
    // Builds "v1,v2,…,v3000", a line of 3000 values.
    std::string line = "v1";
    for (int i = 2; i <= 3000; ++i)
        line += ",v" + std::to_string(i);
    showNew(line);
    ASSERT_EQ(fieldRows().size(), 3000u);
    // 3000 fields plus the header and separator rows put the last field on grid row 3001.
    EXPECT_EQ(currentFieldRow(), 3001);
    EXPECT_TRUE(fieldGrid().isRowVisible(3001));
}

// Opening a cell's list and pressing Enter on it keeps every value, and the
// format that goes with it.
TEST_F(DelimitedPageTest, EnterOnAnUnchangedListKeepsTheValue) {
    showNew("a");
    const struct {
        int col;
        const char* value;
    } cells[] = {{2, "Variable"}, {2, "Date"}, {3, "FileName"}, {4, "Yes"}};
    // When the Format column is tested, Type is set to Variable so that FileName is in the list.
    // Otherwise Type is Text or the value itself, and Format is preset to "kept" so that a type
    // wrongly seen as changed would reset it.
    for (const auto& c : cells) {
        SCOPED_TRACE(c.value);
        fieldGrid().setCellText(2, 2, c.col == 3 ? "Variable" : "Text");
        fieldGrid().setCellText(2, c.col, c.value);
        fieldGrid().setCellText(2, 3, c.col == 3 ? c.value : "kept");
        clickCell(2, c.col);
        // F4 opens the drop-down. The ASSERT stops the case if it did not open, since Return would
        // then go to another widget.
        QTest::keyClick(&listEditor(), Qt::Key_F4);
        ASSERT_TRUE(listEditor().view()->isVisible());
        QTest::keyClick(listEditor().view(), Qt::Key_Return);
        EXPECT_EQ(fieldGrid().cellText(2, c.col), c.value);
        EXPECT_EQ(fieldGrid().cellText(2, 3), c.col == 3 ? c.value : "kept");
        leaveEditor();
    }
}

} // namespace ambrel
