/*
 * Tests the field page of the fixed wizard in a real window. Each FieldPageTest opens a new model,
 * tests and stores the page marker, then moves to the field page, so the grid starts without
 * fields and the line labels show offsets from the marker's matches. Helpers click grid cells,
 * type into the cell editor or set a list editor's text, then move focus to the Help button, which
 * commits the edit. The tests cover grid layout and hints, fields made by clicks and drags on the
 * line boxes, list contents, value checks, and how Save and Markers store the grid into the model.
 * FieldPageModifyTest opens an existing model straight on the field page.
 */
#include "PageTestSupport.h"

#include "wizard/grid/Twips.h"

namespace ambrel::testing {
namespace {

// The message each refused value shows.
const RecordedMessage InvalidValue{"Invalid property value", "Ambrel", MessageButtons::Ok};
const std::string NameHint = "FIELD NAME: The name of the field. [free text]";

// Field grid column indexes in grid order; columns 9 and 10, Delimiter and Text Qualifier, are
// used by number.
enum Column { Name, Type, Format, Repeat, MarkerNo, Line, Start, Length, DelimFieldNo };

// The field page of a new model whose marker "Page ###" was tested and stored:
// rows 0 to 8 show lines 1 to 9 with the offsets -2 -1 0 1 2 3 0 1 2.
class FieldPageTest : public PageTest {
protected:
    void SetUp() override {
        openNewModel();
        testMarker(PageMarker);
        click("MarkerBottom_cmdFields");
        // Stops the test if the page did not switch, since every later step expects the field
        // page.
        ASSERT_EQ(window.currentPage(), frmNewF30::FieldPageNo);
    }

    FieldPage& page() { return window.fieldPage(); }
    PropertyGrid& grid() { return page().grid(); }
    GridControl& control() { return *grid().grid(); }
    Rows rows() { return grid().dataRows(); }
    Texts lastRow() { return rows().back(); }
    // Row 0 is the caption row; the first field sits on row 2.
    void clickCell(int row, int col) { clickGridCell(control(), row, col); }
    QLineEdit* editor() { return child<QLineEdit>("FieldGrid_txt"); }
    QComboBox* list() { return child<QComboBox>("FieldGrid_cbo"); }
    std::string hint() { return fromQString(child<QLabel>("FieldBottom_lblHint")->text()); }
    // Taking the focus away from the editor commits what was typed or chosen.
    void leaveEditor() { child<QPushButton>("FieldBottom_cmdHelp")->setFocus(); }

    void typeIntoCell(int row, int col, const QString& text) {
        clickCell(row, col);
        // Selecting all first makes the typed text replace the cell's value rather than extend it.
        editor()->selectAll();
        QTest::keyClicks(editor(), text);
        leaveEditor();
    }
    void chooseInList(int row, int col, const QString& text) {
        clickCell(row, col);
        list()->setEditText(text);
        leaveEditor();
    }
    Texts listItems() {
        Texts items;
        for (int i = 0; i < list()->count(); ++i)
            items.push_back(fromQString(list()->itemText(i)));
        return items;
    }
};

TEST_F(FieldPageTest, GridHasElevenColumnsWithTheirCaptionsAndWidths) {
    const Texts captions = {"Field Name",   "Type",      "Format",        "Repeat",
                            "Marker No",    "Line",      "Start",         "Lenght",
                            "Delim Fld No", "Delimiter", "Text Qualifier"};
    const std::vector<int> widths = {2000, 1000, 1000, 750, 500, 500, 500, 500, 1000, 1000, 1000};
    ASSERT_EQ(control().cols(), 11);
    for (int col = 0; col < 11; ++col) {
        EXPECT_EQ(control().cellText(0, col), captions[col]);
        // The widths are the least: a caption the header font does not fit widens its column.
        EXPECT_GE(control().columnWidth(col), twipsToPixels(widths[col])) << col;
        const QFontMetrics header(control().horizontalHeader()->font());
        EXPECT_GT(control().columnWidth(col), header.horizontalAdvance(toQString(captions[col])))
            << col;
    }
    EXPECT_EQ(control().columnWidth(0), twipsToPixels(2000));
    EXPECT_TRUE(rows().empty());
}

TEST_F(FieldPageTest, HintLabelExplainsTheColumnLastClicked) {
    const Texts hints = {
        NameHint,
        "FIELD TYPE: Determines how data is imported. [by selection only]",
        "FIELD FORMAT: Determines the format for the specified field type. [selection or free "
        "text]",
        "REPEAT: Determines whether values are repeated when the imported data is empty. "
        "[Yes/No]",
        "MARKER NO: The field is imported when a match is found for this marker number. "
        "[integer>=1]",
        "LINE: The line offset of this field relative to line that matched the marker. [integer]",
        "START: Starting position of the field, first position is 0. [integer>=0]",
        "LENGTH: Length of the field in characters. [integer>=1]",
        "DELIM FLD NO: Used to specify subfields within a field. Use negative numbers to count "
        "from right to left. [integer]",
        "DELIMITER: The delimiter character(s) dividing the subfields. [selection or free text]",
        "TEXT QUALIFIER: Delimiters encountered between two text qualifier characters are "
        "ignored. [selection or free text]"};
    // No hint shows until a column is clicked.
    EXPECT_EQ(hint(), "");
    click("FieldGrid_cmdNew");
    for (int col = 0; col < 11; ++col) {
        clickCell(2, col);
        EXPECT_EQ(hint(), hints[col]) << col;
    }
    // Row 0 is the caption row.
    clickCell(0, Length); // a caption click shows its hint too
    EXPECT_EQ(hint(), hints[Length]);
    EXPECT_EQ(child<QLabel>("FieldBottom_lblHint")->textFormat(), Qt::PlainText);
}

TEST_F(FieldPageTest, DragOverColumnsTenToSeventeenOfTheOffsetTwoLineMakesATextField) {
    ASSERT_EQ(label(4), "2");
    // Row 4 is labelled offset 2, and the inclusive span 10 to 17 gives Start 10 and Length 8.
    drag(4, 10, 17);

    EXPECT_EQ(rows(), (Rows{{"Field1", "Text", "Trim", "No", "1", "2", "10", "8", "0", "", ""}}));
    // The line box now shows the mark over the line's text.
    EXPECT_EQ(fromQString(lineBox(4)->text().left(20)), "Item:    !>>>>>>>  4");
    // The name is open for typing at once.
    EXPECT_TRUE(editor()->isVisible());
    EXPECT_TRUE(editor()->hasFocus());
    EXPECT_EQ(editor()->selectedText(), "Field1");
    EXPECT_EQ(hint(), NameHint);
    QTest::keyClicks(editor(), "Item");
    leaveEditor();
    EXPECT_EQ(control().cellText(2, Name), "Item");
    // The counter follows the fields made, one here.
    EXPECT_EQ(page().fieldCounter(), 1);
}

TEST_F(FieldPageTest, ClickWithoutDragTakesOneCharacter) {
    // A click without movement gives Length 1 at the clicked column.
    clickColumn(4, 12);
    EXPECT_EQ(lastRow()[Line], "2");
    EXPECT_EQ(lastRow()[Start], "12");
    EXPECT_EQ(lastRow()[Length], "1");
    EXPECT_EQ(fromQString(lineBox(4)->text().mid(9, 4)), "AB!D");
}

TEST_F(FieldPageTest, LineOffsetComesFromTheClickedRowsLabel) {
    struct Case {
        int row;
        const char* line;
        const char* start;
    };
    // Above the first match, on a match, and past the end of the file.
    for (const Case& c : {Case{0, "-2", "3"}, Case{1, "-1", "3"}, Case{2, "0", "3"},
                          Case{6, "0", "3"}, Case{12, "0", "1"}}) {
        clickColumn(c.row, 3);
        EXPECT_EQ(lastRow()[Line], c.line) << c.row;
        EXPECT_EQ(lastRow()[Start], c.start) << c.row;
        EXPECT_EQ(lastRow()[Length], "1") << c.row;
    }
}

TEST_F(FieldPageTest, SelectionLongerThanTheMarkGetsTheWholeMark) {
    drag(4, 1, 250);
    EXPECT_EQ(lastRow()[Start], "1");
    EXPECT_EQ(lastRow()[Length], "250");
    const QString shown = lineBox(4)->text();
    // The field keeps Length 250, while the box shows a 202-character mark followed only by
    // blanks.
    EXPECT_EQ(shown.size(), 500 - 250 + 202);
    EXPECT_EQ(shown.left(202), QStringLiteral("!") + QString(201, QChar('>')));
    EXPECT_EQ(shown.mid(202).trimmed(), "");
}

TEST_F(FieldPageTest, DoubleClickMakesTwoFields) {
    // A double-click near the third character edge counts as two field clicks, making two rows and
    // raising the counter to 2.
    doubleClick(*lineBox(3), cellEdge(*lineBox(3), 2));
    EXPECT_EQ(grid().dataRowCount(), 2);
    EXPECT_EQ(page().fieldCounter(), 2);
}

TEST_F(FieldPageTest, TestMarkerOnThisPageRepaintsOffsetsForLaterFields) {
    // Testing a second marker from this page recomputes the labels from its matches.
    testMarker("Customer C####", "MarkerGrid_cmdTest(1)");

    EXPECT_TRUE(platform.messages.empty());
    // Matches on lines 4 and 8; the view starts at line 2.
    EXPECT_EQ(label(0), "-2");
    EXPECT_EQ(label(2), "0");
    EXPECT_EQ(label(3), "1");
    EXPECT_TRUE(yellow(2));
    drag(3, 10, 17);
    EXPECT_EQ(lastRow()[Line], "1");
    // The tested string reached the marker grid's row too, for the next store.
    EXPECT_EQ(window.markerPage().grid().cellText(2, 2), "Customer C####");
}

TEST_F(FieldPageTest, NewAndCopyMakeNumberedFieldsWithThePageDefaults) {
    click("FieldGrid_cmdNew");
    EXPECT_EQ(rows(),
              (Rows{{"Field1", "Variable", "FileName", "No", "1", "0", "1", "9999", "0", "", ""}}));
    click("FieldGrid_cmdCopy");
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_EQ(rows()[1], rows()[0]);
    // Copy selects the copy, on grid row 3.
    EXPECT_EQ(grid().currentRow(), 3);
    click("FieldGrid_cmdNew");
    // The copy advanced the counter too, so the next new field is Field3.
    EXPECT_EQ(lastRow()[Name], "Field3");
}

TEST_F(FieldPageTest, TypeChangeResetsTheFormatOnlyWhenTheTypeChanges) {
    drag(4, 10, 17);
    leaveEditor();

    // Changing the type to Date sets Date's first format, MDY.
    chooseInList(2, Type, "Date");
    EXPECT_EQ(lastRow()[Type], "Date");
    EXPECT_EQ(lastRow()[Format], "MDY");

    chooseInList(2, Format, "DMY");
    // "d" matches Date, the same type, so the chosen DMY stays.
    chooseInList(2, Type, "d");
    EXPECT_EQ(lastRow()[Format], "DMY");

    // A text that matches no type leaves the cell as it was.
    chooseInList(2, Type, "x");
    EXPECT_EQ(lastRow()[Type], "Date");

    // Matching ignores case, and the change to Numeric resets the format to ".".
    chooseInList(2, Type, "numeric");
    EXPECT_EQ(lastRow()[Type], "Numeric");
    EXPECT_EQ(lastRow()[Format], ".");
}

TEST_F(FieldPageTest, ListItemsFollowTheColumnAndTheRowsType) {
    click("FieldGrid_cmdNew");
    struct Case {
        int col;
        Texts items;
    };
    for (const Case& c : {Case{Type, {"Text", "Numeric", "Date", "Variable"}},
                          Case{Format, {"FileName", "FilePath", "FileFull", "RecordNo", "LineNo"}},
                          Case{Repeat, {"No", "Yes"}}, Case{MarkerNo, {"1"}},
                          Case{9, {",", "{TAB}", "{SPACE}"}}, Case{10, {"\"", "'", "{NONE}"}}}) {
        clickCell(2, c.col);
        EXPECT_EQ(listItems(), c.items) << c.col;
    }
    chooseInList(2, Type, "Numeric");
    clickCell(2, Format);
    EXPECT_EQ(listItems(), (Texts{".", ","}));
    // "y" picks Yes; "q" matches nothing and Yes stays.
    chooseInList(2, Repeat, "y");
    EXPECT_EQ(lastRow()[Repeat], "Yes");
    chooseInList(2, Repeat, "q");
    EXPECT_EQ(lastRow()[Repeat], "Yes");
}

TEST_F(FieldPageTest, MarkerNumbersOfferedAreThoseTheModelHolds) {
    // A row added on the marker page is not offered until the markers are stored.
    window.markerPage().NewMarker("Customer");
    click("FieldGrid_cmdNew");
    clickCell(2, MarkerNo);
    EXPECT_EQ(listItems(), (Texts{"1"}));
    leaveEditor();
    window.markerPage().StoreMarkers();
    clickCell(2, MarkerNo);
    EXPECT_EQ(listItems(), (Texts{"1", "2"}));
}

TEST_F(FieldPageTest, WholeNumberColumnsRunTheirChecks) {
    click("FieldGrid_cmdNew");
    struct Case {
        int col;
        const char* typed;
        const char* stored; // nullptr: refused, the cell keeps its value
    };
    for (const Case& c :
         {Case{Length, "0", nullptr}, Case{Length, " 12 ", "12"}, Case{Length, "-1", nullptr},
          Case{Start, "0", "0"}, Case{Start, "-1", nullptr}, Case{Line, "-3", "-3"},
          Case{Line, "abc", nullptr}, Case{Line, "40000", nullptr}, Case{DelimFieldNo, "-2", "-2"},
          Case{DelimFieldNo, "2.5", "2"}}) {
        // Cleared per case so each check sees only that case's messages.
        platform.messages.clear();
        const std::string before = control().cellText(2, c.col);
        typeIntoCell(2, c.col, c.typed);
        EXPECT_EQ(control().cellText(2, c.col), c.stored ? c.stored : before)
            << c.col << " " << c.typed;
        EXPECT_EQ(platform.messages, c.stored ? std::vector<RecordedMessage>{}
                                              : std::vector<RecordedMessage>{InvalidValue})
            << c.col << " " << c.typed;
    }
}

TEST_F(FieldPageTest, MarkerNoThatIsNoWholeNumberKeepsThePageOpen) {
    // One field already in the model; its count must stay 1 while the page refuses to store.
    controller.model().AddField(AmModelField{});
    click("FieldGrid_cmdNew");
    click("FieldGrid_cmdNew");
    // Row 3 is the second new field; "two" is no whole number.
    chooseInList(3, MarkerNo, "two");
    clickCell(2, Name);
    leaveEditor();

    for (const char* button : {"FieldBottom_cmdSave", "FieldBottom_cmdMarkers"}) {
        platform.messages.clear();
        click(button);
        EXPECT_EQ(platform.messages, std::vector<RecordedMessage>{InvalidValue}) << button;
        EXPECT_EQ(window.currentPage(), frmNewF30::FieldPageNo) << button;
        EXPECT_TRUE(window.isVisible()) << button;
        // An empty NextForm means no page change was requested.
        EXPECT_EQ(controller.NextForm, "") << button;
        EXPECT_EQ(controller.model().FieldCount, 1) << button;
        EXPECT_EQ(grid().currentRow(), 3) << button;
    }

    // A whole number, here 32767, is accepted and stored as the field's Section.
    chooseInList(3, MarkerNo, "32767");
    click("FieldBottom_cmdSave");
    EXPECT_EQ(controller.NextForm, "FixedSave");
    ASSERT_EQ(controller.model().FieldCount, 2);
    EXPECT_EQ(controller.model().Fields(1)->Section, 32767);
}

TEST_F(FieldPageTest, StoreWritesEveryColumnBackInGridOrder) {
    drag(4, 10, 17);
    QTest::keyClicks(editor(), "Item");
    leaveEditor();
    chooseInList(2, Repeat, "Yes");
    typeIntoCell(2, DelimFieldNo, "-1");
    chooseInList(2, 9, "{TAB}");
    chooseInList(2, 10, "'");
    click("FieldGrid_cmdNew");
    // Moves the current row, the new Field2, above Item, and the store keeps that grid order.
    click("FieldGrid_cmdOrder(0)");

    // Leaving for the marker page stores the fields too.
    click("FieldBottom_cmdMarkers");

    EXPECT_EQ(window.currentPage(), frmNewF30::MarkerPageNo);
    const AmModel& model = controller.model();
    ASSERT_EQ(model.FieldCount, 2);
    EXPECT_EQ(model.Fields(0)->Name, "Field2");
    const AmModelField& f = *model.Fields(1);
    EXPECT_EQ(f.Name, "Item");
    // The type is stored as its letter, T for Text.
    EXPECT_EQ(f.Typ, "T");
    EXPECT_EQ(f.Format, "Trim");
    EXPECT_TRUE(f.Repeat);
    EXPECT_EQ(f.Section, 1);
    EXPECT_EQ(f.Line, 2);
    EXPECT_EQ(f.Start, 10);
    EXPECT_EQ(f.Length, 8);
    EXPECT_EQ(f.DelimFieldNo, -1);
    EXPECT_EQ(f.Delimiter_FR, "{TAB}");
    EXPECT_EQ(f.DelimTextQual_FR, "'");
}

TEST_F(FieldPageTest, LeavingWithoutFieldRowsStoresAModelWithoutFields) {
    // With no field rows, storing removes the field that was already in the model.
    controller.model().AddField(AmModelField{});
    click("FieldBottom_cmdSave");
    EXPECT_EQ(controller.model().FieldCount, 0);
    EXPECT_EQ(controller.NextForm, "FixedSave");
    EXPECT_TRUE(platform.messages.empty());
}

// Modifying a model whose first marker is a header: the page opens directly,
// with that marker active.
class FieldPageModifyTest : public PageTest {};

TEST_F(FieldPageModifyTest, NewFieldsRepeatWhenTheActiveMarkerIsAHeader) {
    // A header marker with Section 5 makes the page open directly on the field page with this
    // marker active.
    AmModelMarker header;
    header.Section = 5;
    header.Typ = "H";
    header.Str = "Customer C####";
    controller.model().AddMarker(header);
    AmModelField existing;
    existing.Name = "Customer";
    existing.Section = 5;
    controller.model().AddField(existing);
    openModify();

    EXPECT_EQ(window.currentPage(), frmNewF30::FieldPageNo);
    EXPECT_EQ(window.fieldPage().grid().dataRows().size(), 1u);
    // Row 3 is offset 1; the field gets marker 5 and Repeat Yes from the header, and the span 10
    // to 14 gives Length 5.
    drag(3, 10, 14);
    const Texts made = window.fieldPage().grid().dataRows().back();
    EXPECT_EQ(made[Repeat], "Yes");
    EXPECT_EQ(made[MarkerNo], "5");
    EXPECT_EQ(made[Line], "1");
    EXPECT_EQ(made[Length], "5");
}

} // namespace
} // namespace ambrel::testing
