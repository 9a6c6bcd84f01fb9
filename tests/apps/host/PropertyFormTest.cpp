/*
 * Drives the host window's property form the way a user would, with key clicks, check box clicks
 * and spin box values, then presses Apply. It checks that the designer's properties, the dirty
 * flag, the status text and the model tree's value column follow. Fixture helpers find each
 * control by object name, replace a line edit's text and press cmdApply. Two tests cover values
 * that must survive Apply unchanged: a loaded model with no edits stays clean, and stored text the
 * form cannot show exactly keeps its bytes. A parameterised suite checks that an unapplied edit in
 * each of four kinds of control makes Exit ask first.
 */
#include "HostFixture.h"
#include "tests/support/ModalAnswer.h"

#include "component/DesignerModel.h"
#include "model/AmModel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

namespace ambrel::testing {
namespace {

class PropertyFormTest : public HostTest {
public:
    // Finds a child of the fixture's window by type and object name. EXPECT_NE records a failure
    // naming the control and lets the test go on, so a missing control reaches the caller as a
    // null pointer.
    template <typename W> W* control(const char* name) const {
        auto* w = window->findChild<W*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Selecting everything first makes the typed keys replace the box's content instead of adding
    // to it.
    void type(const char* name, const QString& text) {
        auto* edit = control<QLineEdit>(name);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // A real mouse click, so Apply runs through the button's click path as it would for a user.
    void apply() { QTest::mouseClick(control<QPushButton>("cmdApply"), Qt::LeftButton); }

    // Reads column 1 of a child of the tree's first top-level item. The tests read indexes 5, 7
    // and 9 and compare them with the text form of values set on the form.
    QString treeParameter(int index) const {
        auto* tree = window->findChild<QTreeWidget*>(QStringLiteral("modelTree"));
        return tree->topLevelItem(0)->child(index)->text(1);
    }
};

// Append and ShowWarnings are each clicked once, and the results expected below are true and
// false. So in a fresh host Append starts unchecked and ShowWarnings starts checked.
TEST_F(PropertyFormTest, EditsReachEveryPropertyAndTheTree) {
    type("LogFile", QStringLiteral("run.log"));
    type("ModelFile", QStringLiteral("orders.amm"));
    QTest::keyClicks(control<QPlainTextEdit>("ModelDescription"), QStringLiteral("Orders"));
    // Return puts the line break between the two description lines.
    QTest::keyClick(control<QPlainTextEdit>("ModelDescription"), Qt::Key_Return);
    // Letters outside ASCII come as key events with their text.
    QTest::sendKeyEvent(QTest::Click, control<QPlainTextEdit>("ModelDescription"), Qt::Key_unknown,
                        QStringLiteral("Caf\u00e9 \u20ac"), Qt::NoModifier);
    type("SourceFile", QStringLiteral("orders.txt"));
    type("DestDBConnect", QStringLiteral("DSN=shop"));
    type("DestDBFile", QStringLiteral("shop.mdb"));
    type("DestTable", QStringLiteral("Orders"));
    control<QCheckBox>("Append")->click();
    control<QCheckBox>("ShowWarnings")->click();
    // setValue changes the spin box without any key event, yet Apply still picks the value up.
    control<QSpinBox>("YY1900Cutoff")->setValue(50);

    apply();

    EXPECT_EQ(designer.LogFile(), "run.log");
    EXPECT_EQ(designer.ModelFile(), "orders.amm");
    // Lines end in CR LF in the model; the euro sign is the byte 0x80.
    EXPECT_EQ(designer.ModelDescription(), "Orders\r\nCaf\xe9 \x80");
    EXPECT_EQ(designer.SourceFile(), "orders.txt");
    EXPECT_EQ(designer.DestDBConnect(), "DSN=shop");
    EXPECT_EQ(designer.DestDBFile(), "shop.mdb");
    EXPECT_EQ(designer.DestTable(), "Orders");
    EXPECT_TRUE(designer.Append());
    EXPECT_FALSE(designer.ShowWarnings());
    EXPECT_EQ(designer.YY1900Cutoff(), 50);
    // Setting properties through Apply leaves the model marked as changed.
    EXPECT_TRUE(modelOf(designer).IsDirty);

    // Only the prefix is checked, so whatever follows the words may vary.
    EXPECT_TRUE(status().startsWith(QStringLiteral("Properties set")));
    EXPECT_EQ(treeParameter(5), QStringLiteral("Orders"));
    EXPECT_EQ(treeParameter(7), QStringLiteral("True"));
    EXPECT_EQ(treeParameter(9), QStringLiteral("50"));
}

// Apply must compare the form with the model rather than write every value back. The two-line
// description read back from the editor has to match the stored CR LF text, so nothing changes and
// IsDirty stays false.
TEST_F(PropertyFormTest, ApplyWithoutEditsLeavesALoadedModelClean) {
    // The sample's description spans two lines.
    ASSERT_TRUE(designer.LoadModel(Variant(folder.file("sales-report.amm"))));
    const std::string description = designer.ModelDescription();
    // The test proves something only if the sample really holds a CR LF pair, so it stops here if
    // it does not.
    ASSERT_NE(description.find("\r\n"), std::string::npos);
    // Puts the newly loaded model into the form; the DestTable check confirms the form shows it
    // before Apply.
    window->refresh();
    ASSERT_EQ(control<QLineEdit>("DestTable")->text(), QStringLiteral("SalesByCustomer"));

    apply();

    EXPECT_FALSE(modelOf(designer).IsDirty);
    EXPECT_EQ(designer.ModelDescription(), description);
}

// Only DestTable is edited, so Apply must write that one value and leave the description and log
// file as stored, even though the form's controls hold different text for them.
TEST_F(PropertyFormTest, ValuesTheFormCannotShowExactlySurviveApply) {
    // A lone line feed, which the editor would give back as CR LF, and a text
    // longer than a one-line box holds.
    const std::string description = "first\nsecond";
    // QLineEdit keeps at most 32767 characters by default, so the form's copy of this value is cut
    // short.
    const std::string logFile(40000, 'x');
    designer.ModelDescription(description);
    designer.LogFile(logFile);
    // Cleared so the two setters above count as the starting state rather than as changes.
    modelOf(designer).IsDirty = false;
    window->refresh();
    type("DestTable", QStringLiteral("Orders"));

    apply();

    EXPECT_EQ(designer.ModelDescription(), description);
    EXPECT_EQ(designer.LogFile(), logFile);
    EXPECT_EQ(designer.DestTable(), "Orders");
}

// An edit the user made in the form but did not apply is a change too: Exit
// asks before it is lost, whichever kind of control holds it.
struct FormEdit {
    // Object name of the edited control; it is also the suffix of the test's name and what PrintTo
    // shows.
    const char* control;
    // Makes one unapplied edit on the fixture's form.
    std::function<void(PropertyFormTest&)> edit;
};

// gtest prints a parameter through this overload, giving the control name instead of a dump of the
// struct's bytes.
void PrintTo(const FormEdit& edit, std::ostream* out) {
    *out << edit.control;
}

class ExitWithFormEdits : public PropertyFormTest,
                          public ::testing::WithParamInterface<FormEdit> {};

// The model starts clean, so the only change Exit can find is the form edit made by the parameter.
TEST_P(ExitWithFormEdits, AsksBeforeQuitting) {
    ASSERT_FALSE(modelOf(designer).IsDirty);
    GetParam().edit(*this);

    // Answers for successive boxes in order: Cancel for the first and No for the second. Each
    // answer is erased once it is used.
    std::vector<QMessageBox::StandardButton> answers{QMessageBox::Cancel, QMessageBox::No};
    ModalAnswer<QMessageBox> user([&](QMessageBox& box) {
        box.button(answers.front())->click();
        answers.erase(answers.begin());
    });

    // The first box is cancelled, so the host must still be visible afterwards.
    trigger("actionExit");
    EXPECT_EQ(user.count(), 1) << "Exit asks";
    EXPECT_TRUE(window->isVisible()) << "Cancel keeps the host open";
    // Closing the window asks the same question again. Answering No drops the edit and lets close
    // return true.
    EXPECT_TRUE(window->close()) << "No gives the edit up";
    EXPECT_EQ(user.count(), 2);
}

// The last argument names each instance after its control, for example
// HostForm/ExitWithFormEdits.AsksBeforeQuitting/DestTable.
INSTANTIATE_TEST_SUITE_P(
    HostForm, ExitWithFormEdits,
    ::testing::Values(
        FormEdit{"DestTable",
                 [](PropertyFormTest& t) { t.type("DestTable", QStringLiteral("Orders")); }},
        FormEdit{"ModelDescription",
                 [](PropertyFormTest& t) {
                     QTest::keyClicks(t.control<QPlainTextEdit>("ModelDescription"),
                                      QStringLiteral("Orders"));
                 }},
        FormEdit{"Append", [](PropertyFormTest& t) { t.control<QCheckBox>("Append")->click(); }},
        FormEdit{"YY1900Cutoff",
                 [](PropertyFormTest& t) { t.control<QSpinBox>("YY1900Cutoff")->setValue(50); }}),
    [](const ::testing::TestParamInfo<FormEdit>& info) { return std::string(info.param.control); });

} // namespace
} // namespace ambrel::testing
