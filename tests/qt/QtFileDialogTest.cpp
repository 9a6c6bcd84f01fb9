/*
 * Checks the Qt file dialog in two ways: qtNameFilters turning bar-separated filter text into Qt
 * name filters, and full QtPlatform::fileDialog runs against a real dialog. Each run arms a
 * whenModal callback before the blocking call. The callback reads the dialog's title, filter,
 * folder, modes and options, selects names and closes it. The test then checks those readings and
 * the returned paths.
 */
#include "GuiApplication.h"
#include "ModalHelper.h"
#include "tests/support/TempFolder.h"

#include "platform/qt/QtFileDialog.h"
#include "platform/qt/QtPlatform.h"

#include <QDir>
#include <QFileDialog>

#include <gtest/gtest.h>

namespace ambrel::testing {
namespace {

// name labels the generated test; filter is the bar form, and nameFilters is the exact list
// expected back.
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

// Label and pattern alternate, and each pair becomes the label plus its patterns in parentheses,
// with *.* shown as * and semicolons as spaces, so "Data|*.csv;*.txt" gives "Data (*.csv *.txt)".
// A trailing label without a pattern is dropped, and empty text gives an empty list.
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
    // filterIndex counts from one, so 2 must show the second filter, "Text Files (*.txt)".
    request.filterIndex = 2;
    request.initialFolder = folder.file("");
    request.options.fileMustExist = true;

    QString title, selectedFilter, directory;
    // Starts on a mode the platform must not pick, so the ExistingFile check fails if the callback
    // never ran.
    QFileDialog::FileMode mode = QFileDialog::Directory;
    whenModal<QFileDialog>([&](QFileDialog& dialog) {
        title = dialog.windowTitle();
        selectedFilter = dialog.selectedNameFilter();
        directory = dialog.directory().absolutePath();
        mode = dialog.fileMode();
        dialog.selectFile(QString::fromStdString(file));
        // QFileDialog's accept override is protected; calling through QDialog& still reaches it by
        // virtual dispatch.
        static_cast<QDialog&>(dialog).accept();
    });

    const auto chosen = platform.fileDialog(request);

    EXPECT_EQ(title, QStringLiteral("File to Import:"));
    EXPECT_EQ(selectedFilter, QStringLiteral("Text Files (*.txt)"));
    EXPECT_EQ(directory, QDir(QString::fromStdString(folder.file(""))).absolutePath());
    EXPECT_EQ(mode, QFileDialog::ExistingFile);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, std::vector<std::string>{file});
}

TEST_F(QtFileDialogRun, SaveProposesTheNameAndAsksNothingOnOverwrite) {
    const std::string existing = folder.write("orders.amm", "x");
    FileDialogRequest request;
    request.kind = FileDialogKind::Save;
    request.title = "Save Model";
    request.filter = "Ambrel Models (*.amm)|*.amm|All Files (*.*)|*.*";
    request.fileName = existing;

    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
    // Starts true, so the false check passes only once the callback has read the option.
    bool confirmsOverwrite = true;
    whenModal<QFileDialog>([&](QFileDialog& dialog) {
        acceptMode = dialog.acceptMode();
        // With Qt's overwrite question turned off, accepting the existing file closes the dialog
        // at once and returns that file.
        confirmsOverwrite = !dialog.testOption(QFileDialog::DontConfirmOverwrite);
        static_cast<QDialog&>(dialog).accept();
    });

    const auto chosen = platform.fileDialog(request);

    EXPECT_EQ(acceptMode, QFileDialog::AcceptSave);
    EXPECT_FALSE(confirmsOverwrite);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, std::vector<std::string>{existing});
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
        // Quoted, space-separated names select several files, which come back as full paths in
        // that order.
        dialog.selectFile(QStringLiteral("\"a.txt\" \"b.txt\""));
        static_cast<QDialog&>(dialog).accept();
    });

    const auto chosen = platform.fileDialog(request);

    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, (std::vector<std::string>{a, b}));
}

TEST_F(QtFileDialogRun, CancelGivesNothing) {
    whenModal<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    // Rejecting gives std::nullopt rather than an empty list.
    EXPECT_EQ(platform.fileDialog(FileDialogRequest{}), std::nullopt);
}

} // namespace
} // namespace ambrel::testing
