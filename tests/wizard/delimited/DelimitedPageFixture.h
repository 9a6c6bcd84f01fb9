#pragma once

#include "tests/support/GuiApplication.h"
#include "tests/support/TempFolder.h"
#include "tests/wizard/grid/GridTestSupport.h"

#include "model/AmModel.h"
#include "platform/qt/Cp1252.h"
#include "platform/testing/ScriptedPlatform.h"
#include "wizard/controller/AmModelNew.h"
#include "wizard/delimited/frmNewD20.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ambrel::testing {

using Rows = std::vector<std::vector<std::string>>;

// One column of the rows, top to bottom.
inline std::vector<std::string> column(const Rows& rows, std::size_t col) {
    std::vector<std::string> cells;
    for (const auto& row : rows)
        cells.push_back(row.at(col));
    return cells;
}

// The delimited page on a controller whose reader is open on a source file of
// the test's own. The page is shown modeless, so a test drives it as a user
// would and reads the controller afterwards; Ok and Cancel hide it as always.
class DelimitedPageTest : public GuiTest {
protected:
    ScriptedPlatform platform;
    ScopedPlatform installed{platform};
    TempFolder folder;
    AmModelNew controller;
    frmNewD20 window;

    // Opens the reader on text as the wizard does and hands the page its controller.
    void openSource(const std::string& text) {
        const std::string file = folder.write("source.txt", text);
        controller.buf().FileOpen(file, AmModelNew::LineWindow, 0);
        const std::int32_t last = controller.buf().LastLineNo();
        controller.FileLineCount = last < 0 ? AmModelNew::LineWindow : last + 1;
        controller.NextForm = "None";
        window.setController(&controller);
        window.setPlacement({WindowState::Normal, 0, 0, 9400, 7000});
    }

    void showNew(const std::string& text) {
        openSource(text);
        window.PrepareNew();
        showWindow();
    }

    void showModify(const std::string& text) {
        openSource(text);
        window.PrepareModify();
        showWindow();
    }

    void showWindow() {
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    template <typename W> W& control(const char* name) {
        W* found = window.findChild<W*>(name);
        if (!found)
            throw std::runtime_error(std::string("no control ") + name);
        return *found;
    }
    QComboBox& delimiterBox() { return control<QComboBox>("Delim_txtFileDelimiter_FR"); }
    QComboBox& qualifierBox() { return control<QComboBox>("Delim_txtFileDelimTextQual_FR"); }
    QCheckBox& hasFieldNames() { return control<QCheckBox>("Delim_chkFileHasFieldNames"); }
    QPushButton& button(const char* name) { return control<QPushButton>(name); }
    QTableView& preview() { return control<QTableView>("Delim_grdFile"); }
    GridControl& fieldGrid() { return control<GridControl>("Delim_FieldGrid"); }
    QLineEdit& textEditor() { return control<QLineEdit>("Delim_txt"); }
    QComboBox& listEditor() { return control<QComboBox>("Delim_cbo"); }

    void click(const char* name) { QTest::mouseClick(&button(name), Qt::LeftButton); }
    void clickCell(int row, int col) { clickGridCell(fieldGrid(), row, col); }

    // Types text over the cell's whole text in the text editor; the edit is
    // committed when the focus leaves it.
    void typeIntoCell(int row, int col, const std::string& text) {
        clickCell(row, col);
        EXPECT_TRUE(textEditor().isVisible());
        if (text.empty())
            QTest::keyClick(&textEditor(), Qt::Key_Backspace);
        QTest::keyClicks(&textEditor(), toQString(text));
    }

    // Moves the focus to a control that does nothing on focus, as a user
    // leaving an editor does.
    void leaveEditor() { qualifierBox().setFocus(Qt::MouseFocusReason); }

    // Types a delimiter token into the box and presses Apply.
    void applyDelimiter(const std::string& token) {
        delimiterBox().setEditText(toQString(token));
        click("Delim_cmdApply");
    }

    int currentFieldRow() { return window.fieldGrid().grid().currentRow(); }

    Rows fieldRows() { return window.fieldGrid().grid().dataRows(); }

    Rows previewRows() {
        const QAbstractItemModel& model = *preview().model();
        Rows rows;
        for (int row = 0; row < model.rowCount(); ++row) {
            std::vector<std::string> cells;
            for (int col = 0; col < model.columnCount(); ++col)
                cells.push_back(fromQString(model.index(row, col).data().toString()));
            rows.push_back(std::move(cells));
        }
        return rows;
    }

    std::vector<std::string> previewHeaders() {
        const QAbstractItemModel& model = *preview().model();
        std::vector<std::string> headers;
        for (int col = 0; col < model.columnCount(); ++col)
            headers.push_back(fromQString(model.headerData(col, Qt::Horizontal).toString()));
        return headers;
    }

    // The working model's fields as grid rows, to compare with what was shown.
    Rows modelFields() {
        Rows rows;
        const AmModel& model = controller.model();
        for (int i = 0; i < model.FieldCount; ++i) {
            const AmModelField& f = *model.Fields(i);
            rows.push_back({std::to_string(f.FileDelimFieldNo), f.Name, f.Typ, f.Format,
                            f.Repeat ? "True" : "False"});
        }
        return rows;
    }
};

} // namespace ambrel::testing
