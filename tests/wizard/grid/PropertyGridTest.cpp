/*
 * Exercises PropertyGrid, a grid of editable rows over a GridControl. Grid row 0 holds the column
 * captions and row 1 a blank separator, so data row n is grid row n + 2, and a fill of k rows
 * gives k + 2 grid rows. Tests build a three-column grid in a fixture window, fill it, and drive
 * it by clicks and keys or by selectRow, copyRow, deleteRow, moveUp and moveDown. They then read
 * back dataRows, the current row and cell backgrounds. A line edit and a combo box open over the
 * clicked cell and commit when focus leaves them. A refused value is reported to the scripted
 * platform as a message.
 */
#include "GridTestSupport.h"
#include "tests/support/GuiApplication.h"

#include "wizard/grid/PropertyGrid.h"
#include "wizard/grid/Twips.h"

#include "platform/testing/ScriptedPlatform.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace ambrel {
namespace {

using Rows = std::vector<std::vector<std::string>>;
using testing::clickGridCell;

// Background for rows that are not current; the current row is painted PropertyGrid::Highlight
// instead.
const QColor Grey{239, 239, 239};

// A window with a marker-like grid: a checked number, a fixed-choice type that
// resets the third column when it changes, a left-aligned text, and a button
// that reads the grid when it is clicked.
class PropertyGridTest : public testing::GuiTest {
protected:
    // The choice handler writes into column 2, so a test can see when a changed choice fires it.
    // The button records column 0 of the current row, which shows whether an open editor committed
    // before the click was handled. The window must be active for the focus changes that the
    // commit tests rely on.
    PropertyGridTest() {
        window.resize(900, 400);
        grid.column(1).choiceChanged = [this](int row, const std::string& choice) {
            grid.setCellText(row, 2, "reset by " + choice);
        };
        grid.grid()->setGeometry(0, 0, 800, 300);
        grid.newItem = [this] { grid.appendRow({"0", "Record", "new"}); };
        button.setGeometry(810, 10, 80, 30);
        QObject::connect(&button, &QPushButton::clicked,
                         [this] { seenByButton = grid.cellText(grid.currentRow(), 0); });
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Column 0 runs CheckPositiveInteger on commit, column 1 accepts only its three items, and
    // column 2 is 5000 twips wide and left aligned.
    static std::vector<GridColumn> columns() {
        return {{.caption = "No", .check = CheckPositiveInteger},
                {.caption = "Type",
                 .editor = ColumnEditor::List,
                 .items = {"Record", "Header", "Footer"},
                 .fixedChoices = true},
                {.caption = "Text", .widthTwips = 5000, .leftAligned = true}};
    }

    Rows texts() const { return grid.dataRows(); }

    testing::ScriptedPlatform platform;
    testing::ScopedPlatform guard{platform};
    QWidget window;
    // Declared after window, so it is built with the window already in place as its parent and
    // destroyed before the window.
    PropertyGrid grid{&window, {"Grid", "Grid_txt", "Grid_cbo"}, columns(), Grey};
    QPushButton button{"Read", &window};
    std::string seenByButton;
};

// Two data rows give four grid rows. The first data row, grid row 2, becomes current and
// highlighted, while other rows get the fixture's grey. An empty fill leaves only the captions and
// the separator, with no current row.
TEST_F(PropertyGridTest, FillBuildsHeaderSeparatorAndRowsWithTheFirstCurrent) {
    grid.fill({{"1", "Record", "a"}, {"2", "Header", "b"}});
    GridControl& g = *grid.grid();
    EXPECT_EQ(g.rows(), 4);
    EXPECT_EQ(g.cellText(0, 2), "Text");
    EXPECT_EQ(g.cellText(1, 0), " ");
    EXPECT_EQ(grid.currentRow(), 2);
    EXPECT_EQ(g.cellBackground(2, 2), PropertyGrid::Highlight);
    EXPECT_EQ(g.cellBackground(3, 0), Grey);
    EXPECT_TRUE(g.isLeftAligned(3, 2));
    // Other cells align as they read: text left, numbers right.
    EXPECT_TRUE(g.isLeftAligned(3, 1));
    EXPECT_FALSE(g.isLeftAligned(3, 0));
    EXPECT_TRUE(g.horizontalHeader()->font().bold());

    grid.fill({});
    EXPECT_EQ(g.rows(), 2);
    EXPECT_FALSE(grid.hasCurrentRow());
}

// Sorting by value puts 9 before 10, where a text sort would put 10 first. After the sort no row
// is current and every data row is grey.
TEST_F(PropertyGridTest, HeaderClickSortsNumbersByValueAndLeavesNoCurrentRow) {
    grid.fill({{"10", "Record", "x"}, {"9", "Header", "y"}, {"10", "Footer", "a"}});
    clickGridCell(*grid.grid(), 0, 0);
    EXPECT_EQ(texts(), (Rows{{"9", "Header", "y"}, {"10", "Footer", "a"}, {"10", "Record", "x"}}));
    EXPECT_EQ(grid.cellText(1, 0), " ");
    EXPECT_FALSE(grid.hasCurrentRow());
    for (int row = 2; row < 5; ++row)
        EXPECT_EQ(grid.grid()->cellBackground(row, 0), Grey);
    // Without a current row the row buttons do nothing.
    grid.copyRow();
    grid.deleteRow();
    grid.moveUp();
    // Still three rows: copy, delete and move up all returned without a change.
    EXPECT_EQ(grid.dataRowCount(), 3);
}

// Removing the only data row leaves the two fixed grid rows, and the separator keeps its single
// space.
TEST_F(PropertyGridTest, DeletingTheOnlyRowLeavesAnEmptyGridWhereRowButtonsDoNothing) {
    grid.fill({{"1", "Record", "a"}});
    grid.deleteRow();
    EXPECT_EQ(grid.grid()->rows(), 2);
    EXPECT_FALSE(grid.hasCurrentRow());
    grid.copyRow();
    grid.deleteRow();
    grid.moveUp();
    grid.moveDown();
    EXPECT_EQ(grid.grid()->rows(), 2);
    EXPECT_EQ(grid.cellText(1, 0), " ");
}

// Trace: with data 1, 2, 3 in grid rows 2 to 4, deleting row 3 moves 3 up into it, so row 3 stays
// current. Deleting that last row makes the new last row, 2, current.
TEST_F(PropertyGridTest, DeleteMakesTheNextRowOrTheNewLastRowCurrent) {
    grid.fill({{"1", "Record", "a"}, {"2", "Header", "b"}, {"3", "Header", "c"}});
    grid.selectRow(3, 0);
    grid.deleteRow();
    EXPECT_EQ(grid.currentRow(), 3);
    EXPECT_EQ(grid.cellText(3, 0), "3");
    EXPECT_EQ(grid.grid()->cellBackground(3, 0), PropertyGrid::Highlight);
    grid.deleteRow();
    EXPECT_EQ(grid.currentRow(), 2);
    EXPECT_EQ(texts(), (Rows{{"1", "Record", "a"}}));
}

// The copy goes to the end, not after its source. The current row moves to it, grid row 4, so the
// source row turns grey.
TEST_F(PropertyGridTest, CopyAppendsAnExactDuplicateThatIsCurrent) {
    grid.fill({{"4", "Footer", "abc"}, {"5", "Header", "d"}});
    grid.selectRow(2, 0);
    grid.copyRow();
    EXPECT_EQ(texts(),
              (Rows{{"4", "Footer", "abc"}, {"5", "Header", "d"}, {"4", "Footer", "abc"}}));
    EXPECT_EQ(grid.currentRow(), 4);
    EXPECT_EQ(grid.grid()->cellBackground(2, 0), Grey);
}

// Trace: with 1, 2, 3 and row 2 current, up does nothing at the top. Down swaps to 2, 1, 3 with
// row 3 current, down again takes 1 to row 4, a further down stays at 4, and up brings it back to
// row 3.
TEST_F(PropertyGridTest, UpAndDownSwapWithTheNeighbourAndStopAtTheEnds) {
    grid.fill({{"1", "Record", "a"}});
    grid.moveUp();
    grid.moveDown();
    EXPECT_EQ(texts(), (Rows{{"1", "Record", "a"}}));

    grid.fill({{"1", "Record", "a"}, {"2", "Header", "b"}, {"3", "Footer", "c"}});
    grid.moveUp(); // first row
    EXPECT_EQ(grid.cellText(2, 0), "1");
    grid.moveDown();
    EXPECT_EQ(texts(), (Rows{{"2", "Header", "b"}, {"1", "Record", "a"}, {"3", "Footer", "c"}}));
    EXPECT_EQ(grid.currentRow(), 3);
    grid.moveDown();
    EXPECT_EQ(grid.currentRow(), 4);
    grid.moveDown(); // last row
    EXPECT_EQ(grid.currentRow(), 4);
    EXPECT_EQ(grid.cellText(4, 0), "1");
    grid.moveUp();
    EXPECT_EQ(grid.currentRow(), 3);
    EXPECT_EQ(grid.cellText(3, 0), "1");
}

// Edit text is matched by its first letter against the fixed items, so h picks Header and fires
// choiceChanged. A letter that matches nothing, or empty text, keeps the current choice. Picking
// the same item again does not fire the handler.
TEST_F(PropertyGridTest, FixedChoicesArePickedByFirstLetterAndOthersPutTheCellBack) {
    grid.fill({{"1", "Record", "a"}});
    clickGridCell(*grid.grid(), 2, 1);
    QComboBox* list = grid.listEditor();
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(list->currentText(), "Record");

    list->setEditText("h");
    EXPECT_EQ(list->currentText(), "Header");
    EXPECT_EQ(grid.cellText(2, 1), "Header");
    EXPECT_EQ(grid.cellText(2, 2), "reset by Header");

    grid.setCellText(2, 2, "edited");
    list->setEditText("x");
    EXPECT_EQ(list->currentText(), "Header");
    list->setEditText("");
    EXPECT_EQ(list->currentText(), "Header");
    list->setEditText("Head"); // the same choice again writes nothing
    EXPECT_EQ(grid.cellText(2, 2), "edited");

    button.setFocus();
    // Moving the focus to another control closes the list editor.
    EXPECT_FALSE(list->isVisible());
}

// Text typed into column 0, the value the cell must hold after the commit, and whether a message
// reports a refusal.
struct CommitCase {
    const char* typed;
    const char* stored;
    bool refused;
};

TEST_F(PropertyGridTest, TextEditorCommitRunsTheColumnCheck) {
    // Blanks around the text are trimmed before the check. A value that is not a number, or is
    // zero, is refused: the old 3 stays and one message is shown.
    const CommitCase cases[] = {{" 12 ", "12", false}, {"abc", "3", true}, {"0", "3", true}};
    for (const CommitCase& c : cases) {
        SCOPED_TRACE(c.typed);
        platform.messages.clear();
        grid.fill({{"3", "Record", "a"}});
        clickGridCell(*grid.grid(), 2, 0);
        QLineEdit* editor = grid.textEditor();
        ASSERT_TRUE(editor->isVisible());
        // The editor opens with the cell's value selected, so typing replaces it.
        EXPECT_EQ(editor->selectedText(), "3");
        editor->setText(c.typed);
        button.setFocus();
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(grid.cellText(2, 0), c.stored);
        EXPECT_EQ(platform.messages.size(), c.refused ? 1u : 0u);
    }
}

// An open editor commits into its own row before the button's handler reads the grid. Trace: 7
// replaces 1. Then changed is stored in row 2 before row 3 becomes current with b in the editor.
// Then 0a is stored in row 3 before the caption sort on column 2 puts it ahead of changed.
TEST_F(PropertyGridTest, OpenEditorCommitsBeforeAnotherControlHandlesItsClick) {
    grid.fill({{"1", "Record", "a"}, {"2", "Record", "b"}});
    clickGridCell(*grid.grid(), 2, 0);
    QTest::keyClicks(grid.textEditor(), "7");
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(seenByButton, "7");

    // A click on another row commits into the row the editor was opened on.
    clickGridCell(*grid.grid(), 2, 2);
    grid.textEditor()->setText("changed");
    clickGridCell(*grid.grid(), 3, 2);
    EXPECT_EQ(texts(), (Rows{{"7", "Record", "changed"}, {"2", "Record", "b"}}));
    EXPECT_EQ(grid.currentRow(), 3);
    EXPECT_EQ(grid.textEditor()->text(), "b");

    // So does a click on a caption, before the rows are sorted.
    grid.textEditor()->setText("0a");
    clickGridCell(*grid.grid(), 0, 2);
    EXPECT_EQ(texts(), (Rows{{"2", "Record", "0a"}, {"7", "Record", "changed"}}));
}

// The text editor covers its cell exactly in the grid's parent coordinates. The combo box may be
// wider than its cell, but it starts at the same left and is centred vertically within a pixel.
TEST_F(PropertyGridTest, EditorsOpenOverTheClickedCell) {
    grid.fill({{"1", "Record", "a"}});
    clickGridCell(*grid.grid(), 2, 2);
    const QRect cell = grid.grid()->cellRect(2, 2).translated(grid.grid()->pos());
    EXPECT_EQ(grid.textEditor()->geometry(), cell);
    clickGridCell(*grid.grid(), 2, 1);
    const QRect combo = grid.listEditor()->geometry();
    const QRect typeCell = grid.grid()->cellRect(2, 1).translated(grid.grid()->pos());
    EXPECT_EQ(combo.left(), typeCell.left());
    EXPECT_GE(combo.width(), typeCell.width());
    EXPECT_LE(std::abs(combo.center().y() - typeCell.center().y()), 1);
}

// Row 50 lies below the 300-pixel-high grid, so selecting it scrolls until it is the top row.
TEST_F(PropertyGridTest, SelectingARowOutOfViewScrollsItToTheTop) {
    Rows many;
    for (int i = 1; i <= 60; ++i)
        many.push_back({std::to_string(i), "Record", "x"});
    grid.fill(many);
    EXPECT_TRUE(grid.grid()->isRowVisible(2));
    grid.selectRow(50, 0);
    EXPECT_EQ(grid.grid()->topRow(), 50);
    EXPECT_EQ(grid.currentRow(), 50);
}

// Each key typed over the shown value picks the item with that first letter and writes it to the
// cell at once: first Header, then Footer.
TEST_F(PropertyGridTest, TypingOneLetterOverTheShownValuePicksItsChoice) {
    grid.fill({{"1", "Record", "a"}});
    clickGridCell(*grid.grid(), 2, 1);
    QTest::keyClick(grid.listEditor(), Qt::Key_H);
    EXPECT_EQ(grid.cellText(2, 1), "Header");
    EXPECT_EQ(grid.listEditor()->currentText(), "Header");
    QCoreApplication::processEvents();
    QTest::keyClick(grid.listEditor(), Qt::Key_F);
    EXPECT_EQ(grid.cellText(2, 1), "Footer");
}

// A run can end with an editor still open (Ok by its access key); filling the
// grid for the next run closes it, so nothing typed later lands in a new row.
TEST_F(PropertyGridTest, FillingTheGridClosesAnEditorLeftOpenByTheLastRun) {
    // Both editor kinds are tried: column 1 opens the list and column 2 the text editor. After the
    // refill, neither the keys nor the button click may change the single new row.
    for (const int col : {1, 2}) {
        SCOPED_TRACE(col);
        grid.fill({{"1", "Record", "a"}});
        clickGridCell(*grid.grid(), 2, col);
        grid.fill({{"2", "Footer", "b"}});
        EXPECT_TRUE(grid.listEditor()->isHidden());
        QTest::keyClick(grid.listEditor(), Qt::Key_H);
        QTest::keyClicks(grid.textEditor(), "stale");
        QTest::mouseClick(&button, Qt::LeftButton);
        EXPECT_EQ(texts(), (Rows{{"2", "Footer", "b"}}));
    }
}

// The first drop-down of a window's list editor, by each key that opens it:
// the list shows with the focus, on the cell's own value, and Enter on it
// leaves the value as it was.
TEST_F(PropertyGridTest, ListOpensWithTheFocusOnTheCellsValue) {
    // Each opener runs on a fresh grid, so the list drops down for the first time in each run;
    // raise puts the fresh grid over the fixture's grid.
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } openers[] = {{"F4", Qt::Key_F4, Qt::NoModifier}, {"Alt+Down", Qt::Key_Down, Qt::AltModifier}};
    for (const auto& opener : openers) {
        SCOPED_TRACE(opener.name);
        PropertyGrid fresh{&window, {"Fresh", "Fresh_txt", "Fresh_cbo"}, columns(), Grey};
        fresh.grid()->setGeometry(0, 0, 800, 300);
        fresh.grid()->raise();
        fresh.fill({{"1", "Footer", "a"}});
        clickGridCell(*fresh.grid(), 2, 1);
        QComboBox* list = fresh.listEditor();
        QTest::keyClick(list, opener.key, opener.modifiers);
        QTest::qWait(20);
        EXPECT_TRUE(list->isVisible());
        EXPECT_TRUE(list->view()->isVisible());
        // Item 2 is Footer, the cell's value, so the drop-down starts on it.
        EXPECT_EQ(list->view()->currentIndex().row(), 2);
        QTest::keyClick(list->view(), Qt::Key_Return);
        QTest::qWait(20);
        EXPECT_EQ(fresh.cellText(2, 1), "Footer");
        EXPECT_TRUE(list->hasFocus());
        // Hiding the fresh grid and its list keeps them from covering the next run's grid.
        fresh.grid()->hide();
        fresh.listEditor()->hide();
    }
}

TEST_F(PropertyGridTest, ListEditorIsWideEnoughForItsItems) {
    // With only 300 twips, the combo's edit field, as its style measures it, must still fit the
    // widest of the three items.
    grid.column(1).widthTwips = 300;
    grid.fill({{"1", "Record", "a"}});
    clickGridCell(*grid.grid(), 2, 1);
    QComboBox* list = grid.listEditor();
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = true;
    const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, list);
    for (const char* item : {"Record", "Header", "Footer"})
        EXPECT_GE(field.width(), list->fontMetrics().horizontalAdvance(item)) << item;
}

// A caption wider than its width setting stretches the column past the caption's text width.
// Column 2's caption fits, so it keeps 5000 twips converted to pixels.
TEST_F(PropertyGridTest, ColumnsAreAtLeastAsWideAsTheirCaptions) {
    grid.column(0).caption = "A caption far wider than its column";
    grid.column(0).widthTwips = 300;
    grid.fill({});
    const QHeaderView& header = *grid.grid()->horizontalHeader();
    EXPECT_GT(header.sectionSize(0),
              QFontMetrics(header.font()).horizontalAdvance("A caption far wider than its column"));
    // A caption that fits keeps the width its page gives.
    EXPECT_EQ(header.sectionSize(2), twipsToPixels(5000));
}

// Drawing is suspended over 3000 appends. On resume, the last appended row is current and visible;
// with the two fixed rows it is grid row 3001.
TEST_F(PropertyGridTest, TheLastOfThousandsOfAppendedRowsIsScrolledIntoView) {
    grid.fill({});
    grid.grid()->suspendDrawing();
    for (int i = 1; i <= 3000; ++i)
        grid.appendRow({std::to_string(i), "Record", "x"});
    grid.grid()->resumeDrawing();
    EXPECT_EQ(grid.currentRow(), 3001);
    EXPECT_TRUE(grid.grid()->isRowVisible(3001));
}

} // namespace
} // namespace ambrel
