/*
 * Exercises the host main window as it starts. Covered are the empty model in the tree and the
 * form, the dialogs that New Model and Modify Model open, Help Contents, the save question on
 * close, and the menu shortcuts. ModalAnswer callbacks answer each dialog and record its title or
 * text. The test body checks those records after the command returns.
 */
#include "HostFixture.h"
#include "tests/support/ModalAnswer.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace ambrel::testing {
namespace {

using HostWindowTest = HostTest;

QTreeWidgetItem* topItem(QTreeWidget* tree, const QString& text) {
    // Without MatchRecursive, only top-level items match. A nested item with the same text is
    // never returned.
    const auto found = tree->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

TEST_F(HostWindowTest, StartsWithTheEmptyModelShown) {
    EXPECT_EQ(status(), QStringLiteral("Ready    IsModelLoaded: False"));

    auto* tree = window->findChild<QTreeWidget*>(QStringLiteral("modelTree"));
    ASSERT_NE(tree, nullptr);
    QTreeWidgetItem* parameters = topItem(tree, QStringLiteral("Parameters"));
    ASSERT_NE(parameters, nullptr);
    // The empty model has 14 parameters, and each label starts with its index, as in "8
    // ShowWarnings". The form's spin box and check box must show the same defaults, 30 and True,
    // as the tree.
    ASSERT_EQ(parameters->childCount(), 14);
    EXPECT_EQ(parameters->child(8)->text(0), QStringLiteral("8 ShowWarnings"));
    EXPECT_EQ(parameters->child(8)->text(1), QStringLiteral("True"));
    EXPECT_EQ(parameters->child(9)->text(1), QStringLiteral("30"));
    EXPECT_EQ(parameters->child(10)->text(1), QStringLiteral("F"));
    EXPECT_EQ(topItem(tree, QStringLiteral("Markers"))->text(1), QStringLiteral("0"));
    EXPECT_EQ(topItem(tree, QStringLiteral("Fields"))->text(1), QStringLiteral("0"));

    EXPECT_EQ(window->findChild<QSpinBox*>(QStringLiteral("YY1900Cutoff"))->value(), 30);
    EXPECT_TRUE(window->findChild<QCheckBox*>(QStringLiteral("ShowWarnings"))->isChecked());
}

TEST_F(HostWindowTest, NewModelAsksForTheSourceInTheSampleFolder) {
    QString title;
    QString directory;
    // The dialog's title and starting directory are recorded before it is rejected. Rejecting
    // makes New Model answer False.
    ModalAnswer<QFileDialog> user([&](QFileDialog& dialog) {
        title = dialog.windowTitle();
        directory = dialog.directory().absolutePath();
        dialog.reject();
    });

    trigger("actionNewModel");

    EXPECT_EQ(user.count(), 1);
    EXPECT_EQ(title, QStringLiteral("File to Import:"));
    EXPECT_EQ(directory, folderPath());
    EXPECT_EQ(status(), QStringLiteral("NewModel: False    IsModelLoaded: False"));
}

TEST_F(HostWindowTest, ModifyModelOfTheEmptyModelAsksForASource) {
    QString text;
    ModalAnswer<QMessageBox> user([&](QMessageBox& box) {
        text = box.text();
        // Cancel declines to pick a source, so Modify Model answers False.
        box.button(QMessageBox::Cancel)->click();
    });

    trigger("actionModifyModel");

    EXPECT_EQ(text, QStringLiteral("Source file not specified or not found, do you want to "
                                   "select a source file?"));
    EXPECT_EQ(status(), QStringLiteral("ModifyModel: False    IsModelLoaded: False"));
}

TEST_F(HostWindowTest, HelpContentsShowsTheBundledHelpAtItsTop) {
    trigger("actionHelpContents");

    QTextBrowser* help = nullptr;
    // The help window is found among the top-level widgets by object name and visibility.
    // qobject_cast gives null if that widget is not a QTextBrowser.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("HelpWindow") && w->isVisible())
            help = qobject_cast<QTextBrowser*>(w);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->source().toLocalFile(), QDir::cleanPath(options.helpFile));
    // An empty fragment means the help opened at its top, not at an anchor.
    EXPECT_TRUE(help->source().fragment().isEmpty());
    EXPECT_EQ(help->documentTitle(), QStringLiteral("Ambrel Designer Help"));
    EXPECT_TRUE(status().startsWith(QStringLiteral("SysCmd HelpContents")));
    // The help window is closed so it does not stay open among the top-level widgets.
    help->close();
}

TEST_F(HostWindowTest, ClosingWithChangesAsksFirst) {
    auto* destTable = window->findChild<QLineEdit*>(QStringLiteral("DestTable"));
    // Typing into the empty DestTable field and pressing Apply changes the model, so closing has
    // something to ask about.
    QTest::keyClicks(destTable, QStringLiteral("Orders"));
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdApply")), Qt::LeftButton);
    ASSERT_EQ(designer.DestTable(), "Orders");

    // Answers are used in order, one per question. The first close gets Cancel and the second gets
    // No.
    std::vector<QMessageBox::StandardButton> answers{QMessageBox::Cancel, QMessageBox::No};
    QString text;
    QString title;
    ModalAnswer<QMessageBox> user([&](QMessageBox& box) {
        text = box.text();
        title = box.windowTitle();
        box.button(answers.front())->click();
        answers.erase(answers.begin());
    });

    // close returns false when the close event was ignored. Here that happens because the user
    // chose Cancel.
    EXPECT_FALSE(window->close()) << "Cancel keeps the host open";
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(text, QStringLiteral("The model has changed.\n\nDo you want to save the changes?"));
    EXPECT_EQ(title, QStringLiteral("Ambrel"));

    EXPECT_TRUE(window->close()) << "No gives the changes up";
    EXPECT_EQ(user.count(), 2);
}

TEST_F(HostWindowTest, MenuCommandsHaveTheShortcutsTheReadmeNames) {
    // Each key text is turned into a QKeySequence and compared with the shortcut of the action of
    // that name.
    const struct {
        const char* action;
        const char* keys;
    } shortcuts[] = {{"actionNewModel", "Ctrl+N"},
                     {"actionLoadModel", "Ctrl+O"},
                     {"actionSaveModel", "Ctrl+S"},
                     {"actionSaveModelAs", "Ctrl+Shift+S"},
                     {"actionHelpContents", "F1"}};
    for (const auto& s : shortcuts) {
        auto* action = window->findChild<QAction*>(QLatin1String(s.action));
        ASSERT_NE(action, nullptr) << s.action;
        EXPECT_EQ(action->shortcut(), QKeySequence(QLatin1String(s.keys))) << s.action;
    }

    // The keys reach the command: Save Model As shows the Save dialog.
    QString title;
    ModalAnswer<QFileDialog> user([&](QFileDialog& dialog) {
        title = dialog.windowTitle();
        dialog.reject();
    });
    // Key clicks reach window shortcuts only in the active window, so the test waits for
    // activation first.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(title, QStringLiteral("Save Model"));
}

} // namespace
} // namespace ambrel::testing
