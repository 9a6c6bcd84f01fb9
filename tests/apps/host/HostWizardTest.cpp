/*
 * Drives New Model and Modify Model into the library's wizard windows. runWizard installs one
 * ModalAnswer over every dialog: a file dialog gets the given file, while other dialogs are
 * recorded in seen. The named wizard window has its buttons clicked in order, and any other window
 * is rejected. The tests then check which windows opened, the status line, and the designer's
 * properties and dirty flag.
 */
#include "HostFixture.h"
#include "tests/support/ModalAnswer.h"

#include "component/DesignerModel.h"
#include "model/AmModel.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace ambrel::testing {
namespace {

// New Model and Modify Model reach the wizard windows of the library: the
// user picks a source where needed and closes the window with one button.
class HostWizard : public HostTest {
protected:
    // Answers the file dialog with file, then presses the buttons in the
    // window named window; records the windows seen.
    void runWizard(const char* action, const std::string& file, const char* windowName,
                   const QStringList& buttons) {
        ModalAnswer<QDialog> user([&](QDialog& dialog) {
            // File dialogs are answered with the given file and are not recorded in seen.
            if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
                files->selectFile(QString::fromStdString(file));
                dialog.accept();
                return;
            }
            seen.push_back(dialog.objectName());
            // Any window other than the expected one is rejected, so an unexpected window still
            // shows up in seen without stalling the run.
            if (dialog.objectName() != QLatin1String(windowName)) {
                dialog.reject();
                return;
            }
            // Buttons are looked up by object name and clicked in list order. For example,
            // StartBottom_cmdNext and then MarkerBottom_cmdSave leaves the start page and saves on
            // the marker page.
            for (const QString& button : buttons)
                dialog.findChild<QPushButton*>(button)->click();
        });
        trigger(action);
    }

    void load(const char* model) {
        ASSERT_TRUE(designer.LoadModel(Variant(folder.file(model))));
        // The model is loaded through the designer rather than the menu, so refresh makes the form
        // and tree show it.
        window->refresh();
    }

    // Lists the object names of the non-file dialogs that appeared, in order.
    QStringList seen;
};

TEST_F(HostWizard, NewModelCancelledOnTheStartPage) {
    runWizard("actionNewModel", folder.file("sales-report.txt"), "frmNewF30",
              {"StartBottom_cmdCancel"});

    EXPECT_EQ(seen, QStringList{"frmNewF30"});
    EXPECT_EQ(status(), QStringLiteral("NewModel: False    IsModelLoaded: False"));
    // Cancelling on the start page leaves no source set, even though a file was picked in the
    // dialog.
    EXPECT_EQ(designer.SourceFile(), "");
}

TEST_F(HostWizard, NewModelSavedOnTheMarkerPageGetsItsDefaultNames) {
    const std::string source = folder.file("sales-report.txt");
    runWizard("actionNewModel", source, "frmNewF30",
              {"StartBottom_cmdNext", "MarkerBottom_cmdSave"});

    EXPECT_EQ(seen, QStringList{"frmNewF30"});
    EXPECT_EQ(status(), QStringLiteral("NewModel: True    IsModelLoaded: True"));
    EXPECT_EQ(designer.SourceFile(), source);
    // Every default name comes from the source stem "sales-report". The model file is put in the
    // source's folder, while the log and database names are bare file names.
    EXPECT_EQ(designer.ModelFile(), folder.file("sales-report.amm"));
    EXPECT_EQ(designer.DestTable(), "sales-report");
    EXPECT_EQ(designer.LogFile(), "sales-report.log");
    EXPECT_EQ(designer.DestDBFile(), "sales-report.mdb");
    EXPECT_EQ(designer.ParameterPropertyGet(10), Variant("F"));
    // The new model has not been written yet, so it is still dirty.
    EXPECT_TRUE(modelOf(designer).IsDirty);
}

// Names a sample model, the wizard window Modify Model opens for it, and that window's save
// button.
struct ModifyCase {
    const char* model;
    const char* window;
    QString okButton;
    friend void PrintTo(const ModifyCase& c, std::ostream* os) { *os << c.model; }
};

class HostModify : public HostWizard, public ::testing::WithParamInterface<ModifyCase> {};

TEST_P(HostModify, SavedUnchangedMarksTheModelDirty) {
    const ModifyCase& c = GetParam();
    load(c.model);
    const std::int16_t fields = designer.FieldCount();
    const std::string destTable = designer.DestTable();

    // The source is already known from the loaded model, so no file is given.
    runWizard("actionModifyModel", {}, c.window, {c.okButton});

    EXPECT_EQ(seen, QStringList{c.window});
    EXPECT_EQ(status(), QStringLiteral("ModifyModel: True    IsModelLoaded: True"));
    // Saving the wizard without changes still marks the model dirty, while the field count and
    // DestTable stay as they were.
    EXPECT_TRUE(modelOf(designer).IsDirty);
    EXPECT_EQ(designer.FieldCount(), fields);
    EXPECT_EQ(designer.DestTable(), destTable);
}

INSTANTIATE_TEST_SUITE_P(
    HostMenus, HostModify,
    ::testing::Values(ModifyCase{"sales-report.amm", "frmNewF30", "FieldBottom_cmdSave"},
                      ModifyCase{"legacy-orders.amm", "frmNewD20", "Delim_cmdSave"}),
    [](const ::testing::TestParamInfo<ModifyCase>& info) {
        // Each test is named after its wizard window, such as frmNewF30.
        return std::string(info.param.window);
    });

// A model the wizard made is unsaved: Exit and closing the window ask first,
// and only No lets the host quit.
TEST_F(HostWizard, ExitAfterANewModelAsksBeforeQuitting) {
    runWizard("actionNewModel", folder.file("sales-report.txt"), "frmNewF30",
              {"StartBottom_cmdNext", "MarkerBottom_cmdSave"});
    ASSERT_TRUE(modelOf(designer).IsDirty);

    // Exit gets Cancel, which keeps the window open. The later close gets No and quits, so exactly
    // two questions are asked.
    std::vector<QMessageBox::StandardButton> answers{QMessageBox::Cancel, QMessageBox::No};
    QStringList questions;
    ModalAnswer<QMessageBox> user([&](QMessageBox& box) {
        questions << box.text();
        box.button(answers.front())->click();
        answers.erase(answers.begin());
    });

    trigger("actionExit");
    EXPECT_TRUE(window->isVisible()) << "Cancel keeps the host open";
    EXPECT_TRUE(window->close()) << "No gives the model up";
    EXPECT_EQ(questions.size(), 2);
}

} // namespace
} // namespace ambrel::testing
