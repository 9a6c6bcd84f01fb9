/*
 * Tests the host's Load Model, Save Model and Save Model As commands. Each test answers the file
 * dialog through ModalAnswer, triggers the action, and then checks the status line, form fields,
 * model tree and dirty flag. A saved file is read back by a second Ambrel and compared with the
 * host's designer. The comparison flattens every parameter, marker and field property value into
 * text.
 */
#include "HostFixture.h"
#include "tests/support/ModalAnswer.h"

#include "component/DesignerModel.h"
#include "model/AmModel.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace ambrel::testing {
namespace {

// Everything the host enumeration gives, one text per value.
std::vector<std::string> enumeration(const Ambrel& designer) {
    std::vector<std::string> values;
    // Text values are kept as they are, and every other value is taken as an integer. Values are
    // added parameters first, then marker by marker and field by field, so equal vectors mean the
    // same values in the same order.
    auto add = [&](const Variant& v) {
        values.push_back(v.isText() ? v.asText() : std::to_string(v.asInteger()));
    };
    for (std::int16_t p = 0; p < designer.ParameterPropertyCount(); ++p)
        add(designer.ParameterPropertyGet(p));
    for (std::int16_t m = 0; m < designer.MarkerCount(); ++m)
        for (std::int16_t p = 0; p < designer.MarkerPropertyCount(); ++p)
            add(designer.MarkerPropertyGet(m, p));
    for (std::int16_t f = 0; f < designer.FieldCount(); ++f)
        for (std::int16_t p = 0; p < designer.FieldPropertyCount(); ++p)
            add(designer.FieldPropertyGet(f, p));
    return values;
}

class HostModelFiles : public HostTest {
protected:
    // Load Model from the menu, the user picking file in the dialog.
    void loadThroughTheMenu(const std::string& file) {
        // QFileDialog::accept is protected, so it is called through the QDialog reference. Virtual
        // dispatch still runs the file dialog's own accept.
        ModalAnswer<QFileDialog> user([&](QFileDialog& dialog) {
            dialog.selectFile(QString::fromStdString(file));
            static_cast<QDialog&>(dialog).accept();
        });
        trigger("actionLoadModel");
        // Exactly one file dialog must have been answered. Otherwise the helper returns early and
        // the test carries on without a loaded model.
        ASSERT_EQ(user.count(), 1);
    }

    QTreeWidgetItem* treeItem(const QString& text) const {
        auto* tree = window->findChild<QTreeWidget*>(QStringLiteral("modelTree"));
        // The search is recursive, so nested items match too. The first exact match is returned,
        // or null if there is none.
        const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
};

// Describes what the form and tree should show after a sample model is loaded.
struct SampleCase {
    std::string file;
    QString destTable;
    int markers;
    int fields;
    QString firstField;
    // Failure messages name the case by its file.
    friend void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.file; }
};

class LoadSample : public HostModelFiles, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(LoadSample, ShowsTheModelInFormAndTree) {
    const SampleCase& c = GetParam();
    QString title;
    QString directory;
    ModalAnswer<QFileDialog> user([&](QFileDialog& dialog) {
        title = dialog.windowTitle();
        directory = dialog.directory().absolutePath();
        dialog.selectFile(QString::fromStdString(c.file));
        static_cast<QDialog&>(dialog).accept();
    });

    trigger("actionLoadModel");

    EXPECT_EQ(title, QStringLiteral("Select Model to Load"));
    // The dialog must open in the host's folder, which is the copy of the samples.
    EXPECT_EQ(directory, folderPath());
    EXPECT_EQ(status(), QStringLiteral("LoadModel: True    IsModelLoaded: True"));
    EXPECT_EQ(window->findChild<QLineEdit*>(QStringLiteral("DestTable"))->text(), c.destTable);
    EXPECT_EQ(treeItem(QStringLiteral("Markers"))->text(1), QString::number(c.markers));
    QTreeWidgetItem* fields = treeItem(QStringLiteral("Fields"));
    // Column 1 of the Fields item holds the field count, and each child is one field. Both the
    // first field and its first child show the field name in column 1.
    EXPECT_EQ(fields->text(1), QString::number(c.fields));
    ASSERT_EQ(fields->childCount(), c.fields);
    EXPECT_EQ(fields->child(0)->text(1), c.firstField);
    EXPECT_EQ(fields->child(0)->child(0)->text(1), c.firstField);
}

INSTANTIATE_TEST_SUITE_P(
    HostMenus, LoadSample,
    ::testing::Values(SampleCase{"sales-report.amm", "SalesByCustomer", 3, 12, "Page"},
                      SampleCase{"legacy-orders.amm", "LegacyOrders", 0, 4, "Order No"}),
    [](const ::testing::TestParamInfo<SampleCase>& info) {
        // Test names take the file stem without dashes, since gtest names allow only letters,
        // digits and underscores. For example, "legacy-orders.amm" becomes "legacyorders".
        std::string name = info.param.file.substr(0, info.param.file.find('.'));
        std::erase(name, '-');
        return name;
    });

TEST_F(HostModelFiles, LoadCancelledAnswersFalse) {
    ModalAnswer<QFileDialog> user([](QFileDialog& dialog) { dialog.reject(); });
    trigger("actionLoadModel");
    EXPECT_EQ(user.count(), 1);
    // A rejected dialog leaves no model loaded, and both flags in the status read False.
    EXPECT_EQ(status(), QStringLiteral("LoadModel: False    IsModelLoaded: False"));
}

TEST_F(HostModelFiles, SaveAsWritesTheModelUnderTheChosenName) {
    const std::string original = folder.file("sales-report.amm");
    loadThroughTheMenu(original);

    QString title;
    QStringList proposed;
    // The dialog first proposes the current model file. The user then types a bare name, which
    // must end up as copy.amm in the same folder.
    ModalAnswer<QFileDialog> user([&](QFileDialog& dialog) {
        title = dialog.windowTitle();
        proposed = dialog.selectedFiles();
        // The user types a name without extension.
        dialog.selectFile(QStringLiteral("copy"));
        static_cast<QDialog&>(dialog).accept();
    });

    trigger("actionSaveModelAs");

    const std::string copy = folder.file("copy.amm");
    EXPECT_EQ(title, QStringLiteral("Save Model"));
    EXPECT_EQ(proposed, QStringList{QString::fromStdString(original)});
    EXPECT_EQ(status(), QStringLiteral("SaveModel ShowDialog: True (") +
                            QString::fromStdString(copy) +
                            QStringLiteral(")    IsModelLoaded: True"));
    EXPECT_EQ(window->findChild<QLineEdit*>(QStringLiteral("ModelFile"))->text(),
              QString::fromStdString(copy));
    // A successful Save As clears the dirty flag and puts the new path in the ModelFile field.
    EXPECT_FALSE(modelOf(designer).IsDirty);

    // The copy reads back as the model the host holds.
    Ambrel reader;
    // The copy is read into a second designer and compared with the host's designer value by
    // value.
    ASSERT_TRUE(reader.LoadModel(Variant(copy)));
    std::vector<std::string> expected = enumeration(designer);
    EXPECT_EQ(enumeration(reader), expected);
}

TEST_F(HostModelFiles, SaveWritesAFormChangeWithoutADialog) {
    const std::string file = folder.file("legacy-orders.amm");
    loadThroughTheMenu(file);
    auto* destTable = window->findChild<QLineEdit*>(QStringLiteral("DestTable"));
    // selectAll makes the typed text replace the old table name. cmdApply commits it to the model,
    // which marks it dirty.
    destTable->selectAll();
    QTest::keyClicks(destTable, QStringLiteral("Orders2026"));
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdApply")), Qt::LeftButton);
    ASSERT_TRUE(modelOf(designer).IsDirty);

    // This answers any dialog at all. A count of 0 shows that Save wrote to the known model file
    // without asking for a name.
    ModalAnswer<QDialog> unexpected([](QDialog& dialog) { dialog.reject(); });
    trigger("actionSaveModel");

    EXPECT_EQ(unexpected.count(), 0);
    EXPECT_EQ(status(), QStringLiteral("SaveModel: True (") + QString::fromStdString(file) +
                            QStringLiteral(")    IsModelLoaded: True"));
    EXPECT_FALSE(modelOf(designer).IsDirty);
    Ambrel reader;
    ASSERT_TRUE(reader.LoadModel(Variant(file)));
    EXPECT_EQ(reader.DestTable(), "Orders2026");
    EXPECT_EQ(reader.FieldCount(), 4);
}

TEST_F(HostModelFiles, SaveOfAnUnnamedModelAsksForAName) {
    // A model with no file of its own makes Save ask for a name. Rejecting the dialog leaves the
    // status at False.
    ModalAnswer<QFileDialog> user([](QFileDialog& dialog) { dialog.reject(); });
    trigger("actionSaveModel");
    EXPECT_EQ(user.count(), 1);
    EXPECT_EQ(status(), QStringLiteral("SaveModel: False    IsModelLoaded: False"));
}

} // namespace
} // namespace ambrel::testing
