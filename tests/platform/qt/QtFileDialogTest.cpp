/*
 * Checks the Qt file dialog in two ways: the plain conversion of bar-separated filter text into Qt
 * name filters, and whole runs of QtPlatform::fileDialog against a real dialog. Each run arms a
 * whenModal callback before the blocking fileDialog call. The callback reads what the dialog
 * shows, types or selects a name and closes the dialog. The test then checks both what was seen
 * and the returned paths, using files written to a TempFolder beforehand.
 */
#include "tests/support/GuiApplication.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/TempFolder.h"

#include "platform/qt/QtFileDialog.h"
#include "platform/qt/QtPlatform.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace ambrel::testing {
namespace {

// One conversion case: name labels the generated test, filter is the bar form given to
// qtNameFilters, and nameFilters is the exact list expected back.
struct FilterCase {
    const char* name;
    std::string filter;
    QStringList nameFilters;
    friend void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }
};

class NameFilters : public ::testing::TestWithParam<FilterCase> {};

TEST_P(NameFilters, AreConvertedFromTheBarForm) {
    EXPECT_EQ(qtNameFilters(GetParam().filter), GetParam().nameFilters);
}

// Label and pattern alternate, and each pair becomes the label followed by its patterns in
// parentheses, with *.* shown as * and semicolons as spaces, so "Data|*.csv;*.txt" gives "Data
// (*.csv *.txt)". A trailing label without a pattern is dropped, and empty text gives an empty
// list.
INSTANTIATE_TEST_SUITE_P(
    QtFileDialog, NameFilters,
    ::testing::Values(
        FilterCase{"AnyFile",
                   "All Files (*.*)|*.*|Text Files (*.txt)|*.txt",
                   {"All Files (*)", "Text Files (*.txt)"}},
        FilterCase{"Model",
                   "Ambrel Models (*.amm)|*.amm|Text Files (*.txt)|*.txt|All Files (*.*)|*.*",
                   {"Ambrel Models (*.amm)", "Text Files (*.txt)", "All Files (*)"}},
        FilterCase{"SeveralPatterns", "Data|*.csv;*.txt", {"Data (*.csv *.txt)"}},
        FilterCase{"IncompletePair", "Odd|*.x|Dangling", {"Odd (*.x)"}},
        FilterCase{"Empty", "", {}}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

// guiApplication() runs before any test opens a widget, and the TempFolder holds the files the
// dialogs look at.
class QtFileDialogRun : public ::testing::Test {
protected:
    void SetUp() override { guiApplication(); }
    QtPlatform platform;
    TempFolder folder;
};

TEST_F(QtFileDialogRun, OpenShowsTheRequestAndGivesTheChosenFile) {
    const std::string file = folder.write("sales.txt", "x");
    FileDialogRequest request;
    request.title = "File to Import:";
    request.filter = "All Files (*.*)|*.*|Text Files (*.txt)|*.txt";
    // filterIndex counts from one, so 2 must show the second pair, "Text Files (*.txt)".
    request.filterIndex = 2;
    request.initialFolder = folder.file("");
    request.options.fileMustExist = true;

    QString title, selectedFilter, directory;
    // Starts on a mode the platform must not pick, so the ExistingFile check below fails if the
    // callback never ran.
    QFileDialog::FileMode mode = QFileDialog::Directory;
    whenModal<QFileDialog>([&](QFileDialog& dialog) {
        title = dialog.windowTitle();
        selectedFilter = dialog.selectedNameFilter();
        directory = dialog.directory().absolutePath();
        mode = dialog.fileMode();
        dialog.selectFile(QString::fromStdString(file));
        // QFileDialog declares its accept override protected; the cast reaches the public
        // QDialog::accept, and virtual dispatch still runs the file dialog's own checks.
        static_cast<QDialog&>(dialog).accept();
    });

    const auto chosen = platform.fileDialog(request);

    EXPECT_EQ(title, QStringLiteral("File to Import:"));
    EXPECT_EQ(selectedFilter, QStringLiteral("Text Files (*.txt)"));
    EXPECT_EQ(directory, QDir(QString::fromStdString(folder.file(""))).absolutePath());
    EXPECT_EQ(mode, QFileDialog::ExistingFile);
    ASSERT_TRUE(chosen);
    // fileMustExist gives ExistingFile mode, and the single chosen path comes back as a
    // one-element list.
    EXPECT_EQ(*chosen, std::vector<std::string>{file});
}

TEST_F(QtFileDialogRun, SaveProposesTheNameAndAsksBeforeReplacingIt) {
    const std::string existing = folder.write("orders.amm", "x");
    FileDialogRequest request;
    request.kind = FileDialogKind::Save;
    request.title = "Save Model";
    request.filter = "Ambrel Models (*.amm)|*.amm|All Files (*.*)|*.*";
    request.fileName = existing;

    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
    QString proposed;
    std::vector<QString> questions;
    whenModal<QFileDialog>([&](QFileDialog& dialog) {
        acceptMode = dialog.acceptMode();
        proposed = dialog.findChild<QLineEdit*>("fileNameEdit")->text();
        // No keeps the dialog open; Yes replaces the file.
        for (QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
            // Each pass arms the answer to the overwrite question before accepting, because
            // accepting an existing file opens that box modally inside this callback. The No pass
            // must leave the dialog open; the Yes pass lets it close with the file.
            whenModal<QMessageBox>([&, answer](QMessageBox& box) {
                questions.push_back(box.text());
                box.button(answer)->click();
            });
            static_cast<QDialog&>(dialog).accept();
            if (answer == QMessageBox::No) {
                EXPECT_TRUE(dialog.isVisible());
            }
        }
    });

    const auto chosen = platform.fileDialog(request);

    EXPECT_EQ(acceptMode, QFileDialog::AcceptSave);
    EXPECT_EQ(proposed, QStringLiteral("orders.amm"));
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_TRUE(questions[0].startsWith(QStringLiteral("orders.amm already exists.")));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, std::vector<std::string>{existing});
}

// A single-file dialog takes a typed name with double quotes as it stands;
// Qt alone would read the quoted part as the name.
TEST_F(QtFileDialogRun, SingleFileDialogsUseATypedNameWithQuotesAsItStands) {
    const std::string quoted = folder.write("report \"q\" x.txt", "x");
    // A model named after the quoted part of the Save case sits beside the others, so a dialog
    // that took only that part could land on a real file.
    folder.write("dq.amm", "another model");
    const struct {
        FileDialogKind kind;
        bool mustExist;
        QString typed;
        std::string expected;
    } cases[] = {
        {FileDialogKind::Open, true, "report \"q\" x.txt", quoted},
        {FileDialogKind::Open, false, "report \"q\" x.txt", quoted},
        {FileDialogKind::Save, false, "save \"dq\" x.amm", folder.file("save \"dq\" x.amm")}};
    // Each case builds its own request and modal answer, and SCOPED_TRACE tags any failure with
    // the typed text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        FileDialogRequest request;
        request.kind = c.kind;
        request.initialFolder = folder.file("");
        request.options.fileMustExist = c.mustExist;
        whenModal<QFileDialog>([&](QFileDialog& dialog) {
            // The name goes into the name field rather than through selectFile, so accept reads it
            // as typed text.
            dialog.findChild<QLineEdit*>("fileNameEdit")->setText(c.typed);
            static_cast<QDialog&>(dialog).accept();
        });

        const auto chosen = platform.fileDialog(request);

        ASSERT_TRUE(chosen);
        EXPECT_EQ(*chosen, std::vector<std::string>{c.expected}) << "XX " << chosen->front();
    }
}

TEST_F(QtFileDialogRun, MultiSelectGivesEveryFile) {
    const std::string a = folder.write("a.txt", "a");
    const std::string b = folder.write("b.txt", "b");
    FileDialogRequest request;
    request.filter = "All Files (*.*)|*.*";
    request.initialFolder = folder.file("");
    request.options.allowMultiSelect = true;

    whenModal<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFiles);
        // The quoted, space-separated list selects several names, which come back as full paths in
        // the order given.
        dialog.selectFile(QStringLiteral("\"a.txt\" \"b.txt\""));
        static_cast<QDialog&>(dialog).accept();
    });

    const auto chosen = platform.fileDialog(request);

    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, (std::vector<std::string>{a, b}));
}

TEST_F(QtFileDialogRun, CancelGivesNothing) {
    whenModal<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    // Rejecting gives std::nullopt, not an empty list, which keeps a cancel distinct from any
    // selection.
    EXPECT_EQ(platform.fileDialog(FileDialogRequest{}), std::nullopt);
}

} // namespace
} // namespace ambrel::testing
