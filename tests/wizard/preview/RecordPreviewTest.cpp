// The record preview of the wizard windows, driven through whole wizard runs
// one after another in one process, as a host makes them.
#include "tests/support/GuiApplication.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TextLines.h"
#include "tests/support/WizardWindowsPlatform.h"
#include "tests/wizard/grid/GridTestSupport.h"

#include "component/DesignerModel.h"
#include "model/AmModel.h"
#include "platform/qt/Cp1252.h"
#include "platform/testing/ScriptedPlatform.h"
#include "wizard/delimited/frmNewD20.h"
#include "wizard/fixed/frmNewF30.h"

#include <ambrel/Ambrel.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace ambrel::testing {
namespace {

using Table = std::vector<std::vector<std::string>>;

// What the preview window shows.
struct Shown {
    bool visible = false;
    std::string counts;
    std::vector<std::string> headers;
    Table rows;
};

Shown shownBy(RecordPreviewWindow& preview) {
    QApplication::processEvents();
    Shown shown;
    shown.visible = preview.isVisible();
    shown.counts = preview.countLine()->text().toStdString();
    const QAbstractItemModel* model = preview.table()->model();
    for (int c = 0; c < model->columnCount(); ++c)
        shown.headers.push_back(model->headerData(c, Qt::Horizontal).toString().toStdString());
    for (int r = 0; r < model->rowCount(); ++r) {
        shown.rows.emplace_back();
        for (int c = 0; c < model->columnCount(); ++c)
            shown.rows.back().push_back(model->index(r, c).data().toString().toStdString());
    }
    return shown;
}

const std::string Report =
    crlfLines({"Orders of the week", "INV 001 11/03/2026 12.50", "INV 002 13/45/2026  7.00",
               "  note", "INV 003 01/02/2026  1.00"});

class RecordPreview : public GuiTest {
protected:
    ~RecordPreview() override {
        platform.fixed.hide();
        platform.delimited.hide();
    }

    bool newModel(const std::string& source, std::function<void(frmNewF30&)> steps) {
        if (modelOf(designer).IsDirty)
            platform.messageAnswers.push_back(MessageAnswer::No);
        platform.answerDialog(source);
        // Each run's steps start in the active window, where focus moves as clicks move it.
        whenModal<frmNewF30>([steps = std::move(steps)](frmNewF30& window) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
            steps(window);
        });
        return designer.NewModel();
    }

    template <typename T = QWidget> T* fixedChild(const char* name) {
        T* found = platform.fixed.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void click(const char* name) {
        QTest::mouseClick(fixedChild<QAbstractButton>(name), Qt::LeftButton);
    }

    // A drag over characters [start, start + length) of a viewer line makes a field.
    void dragField(int lineBox, int start, int length) {
        SourceLineBox* box = platform.fixed.viewer().lineBox(lineBox);
        box->setSelection(start, length);
        QTest::mouseRelease(box, Qt::LeftButton, {}, {5, 5});
    }

    // Types a marker string over the source and tests it.
    void testMarker(const char* text) {
        platform.fixed.viewer().markerStringBox()->setText(text);
        click("MarkerGrid_cmdTest(0)");
    }

    // Picks a word from a field grid cell's list, as the user does.
    void chooseInFieldGrid(int row, int col, const char* word) {
        clickGridCell(*fixedChild<GridControl>("FieldGrid"), row, col);
        fixedChild<QComboBox>("FieldGrid_cbo")->setEditText(word);
        fixedChild<QPushButton>("FieldBottom_cmdHelp")->setFocus();
    }

    // Some platforms activate every window shown: the user clicks back into
    // the wizard window to go on editing.
    void backToWizard() {
        platform.fixed.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&platform.fixed));
    }

    void clickPreviewRow(int row) {
        QTableView* table = preview().table();
        const QRect cell = table->visualRect(table->model()->index(row, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    }

    RecordPreviewWindow& preview() { return platform.fixed.previewWindow(); }

    WizardWindowsPlatform platform;
    ScopedPlatform installed{platform};
    TempFolder folder;
    const std::string reportFile = folder.write("report.txt", Report);
    Ambrel designer;
};

// First run: the preview opens on the marker page before there are fields,
// follows a field made by dragging and a marker tested, lists the unmatched
// lines, and a row leads the viewer to its line.
TEST_F(RecordPreview, FollowsDraggedFieldsAndTestedMarkersAndLeadsToTheLines) {
    Shown noFields, dragged, tested;
    int topAfterRowClick = -1, topAfterUnmatchedClick = -1;
    std::vector<std::string> unmatched;
    ASSERT_FALSE(newModel(reportFile, [&](frmNewF30&) {
        click("StartBottom_cmdNext");
        click("MarkerBottom_cmdPreview");
        backToWizard();
        noFields = shownBy(preview());
        click("MarkerBottom_cmdFields");
        // The blank marker matches every line: each line is a record.
        dragField(1, 4, 3);
        dragged = shownBy(preview());
        click("FieldBottom_cmdMarkers");
        testMarker("INV");
        tested = shownBy(preview());

        clickPreviewRow(2);
        topAfterRowClick = platform.fixed.viewer().verticalBar()->value();
        preview().unmatchedOption()->setChecked(true);
        QListWidget* list = preview().unmatchedList();
        for (int i = 0; i < list->count(); ++i)
            unmatched.push_back(list->item(i)->text().toStdString());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(1)).center());
        topAfterUnmatchedClick = platform.fixed.viewer().verticalBar()->value();
        click("MarkerBottom_cmdCancel");
    }));

    EXPECT_TRUE(noFields.visible);
    EXPECT_EQ(noFields.counts, "No records: The model has no fields.");
    EXPECT_EQ(dragged.headers, std::vector<std::string>{"Field1"});
    EXPECT_EQ(dragged.rows, (Table{{"rs"}, {"001"}, {"002"}, {"te"}, {"003"}}));
    EXPECT_EQ(dragged.counts, "5 records, 0 unmatched lines, 0 warnings");
    EXPECT_EQ(tested.rows, (Table{{"001"}, {"002"}, {"003"}}));
    EXPECT_EQ(tested.counts, "3 records, 2 unmatched lines, 0 warnings");
    // Record 3 came from line 4 (from 0): two lines before it stay in view.
    EXPECT_EQ(topAfterRowClick, 2);
    EXPECT_EQ(unmatched,
              (std::vector<std::string>{"Line 1: Orders of the week", "Line 4:   note"}));
    EXPECT_EQ(topAfterUnmatchedClick, 1);
    // Cancel ended the run and took the preview with it.
    EXPECT_FALSE(preview().isVisible());
}

// Second and third runs in the same windows, in another order: F5 on the
// field page, a grid edit that makes a date field, its bad value marked.
TEST_F(RecordPreview, MarksTheCellsOfValuesThatDoNotConvertRunAfterRun) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Shown text, dates;
        QVariant tip, tint;
        ASSERT_TRUE(newModel(reportFile, [&](frmNewF30& window) {
            click("StartBottom_cmdNext");
            testMarker("INV");
            click("MarkerBottom_cmdFields");
            QTest::keyClick(&window, Qt::Key_F5);
            backToWizard();
            // The tested marker put its first match, line 1, at the top.
            dragField(0, 8, 10);
            text = shownBy(preview());
            chooseInFieldGrid(2, 1, "Date");
            dates = shownBy(preview());
            const QModelIndex bad = preview().table()->model()->index(1, 0);
            tip = bad.data(Qt::ToolTipRole);
            tint = bad.data(Qt::BackgroundRole);
            click("FieldBottom_cmdSave");
        }));
        EXPECT_EQ(text.rows, (Table{{"11/03/2026"}, {"13/45/2026"}, {"01/02/2026"}}));
        EXPECT_EQ(dates.rows, (Table{{"2026-11-03"}, {""}, {"2026-01-02"}}));
        EXPECT_EQ(dates.counts, "3 records, 2 unmatched lines, 1 warning");
        EXPECT_EQ(tip.toString().toStdString(),
                  "<qt>Text: &quot;13/45/2026&quot;<br>the value is not a date of the format "
                  "MDY</qt>");
        EXPECT_EQ(tint.value<QColor>(), RecordTableModel::WarningColour);
        EXPECT_FALSE(preview().isVisible());
    }
}

TEST_F(RecordPreview, DelimitedPreviewFollowsApplyAndLeadsToTheSplitLine) {
    const std::string orders =
        folder.write("orders.csv", crlfLines({"Id;Price", "1;2.50", "2;x", "3;4"}));
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Shown commas, semicolons;
        int splitRow = -1;
        whenModal<frmNewD20>([&](frmNewD20& window) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
            window.OpenPreview();
            RecordPreviewWindow& preview = window.previewWindow();
            auto* names = window.findChild<QCheckBox*>("Delim_chkFileHasFieldNames");
            auto* apply = window.findChild<QPushButton*>("Delim_cmdApply");
            // The check box keeps what the last run left in it.
            if (names->isChecked()) {
                QTest::mouseClick(names, Qt::LeftButton);
                QTest::mouseClick(apply, Qt::LeftButton);
            }
            commas = shownBy(preview);
            window.findChild<QComboBox*>("Delim_txtFileDelimiter_FR")->setEditText(";");
            QTest::mouseClick(names, Qt::LeftButton);
            QTest::mouseClick(apply, Qt::LeftButton);
            semicolons = shownBy(preview);
            QTableView* table = preview.table();
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                              table->visualRect(table->model()->index(2, 0)).center());
            splitRow = window.findChild<QTableView*>("Delim_grdFile")->currentIndex().row();
            QTest::mouseClick(window.findChild<QPushButton*>("Delim_cmdCancel"), Qt::LeftButton);
        });
        ASSERT_FALSE(newModel(orders, [&](frmNewF30&) {
            fixedChild<QRadioButton>("StartBottom_Option1(1)")->setChecked(true);
            click("StartBottom_cmdNext");
        }));
        EXPECT_EQ(commas.headers, std::vector<std::string>{"Field1"});
        EXPECT_EQ(commas.rows, (Table{{"Id;Price"}, {"1;2.50"}, {"2;x"}, {"3;4"}}));
        // The names in the first line make it the header line, which gives no record.
        EXPECT_EQ(semicolons.headers, (std::vector<std::string>{"Id", "Price"}));
        EXPECT_EQ(semicolons.rows, (Table{{"1", "2.50"}, {"2", "x"}, {"3", "4"}}));
        EXPECT_EQ(semicolons.counts, "3 records, 0 unmatched lines, 0 warnings");
        EXPECT_EQ(splitRow, 3);
        EXPECT_FALSE(platform.delimited.previewWindow().isVisible());
    }
}

} // namespace
} // namespace ambrel::testing
