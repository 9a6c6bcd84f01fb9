// The host's Import menu driven offscreen: Preview of both model kinds, Run
// Import into the model's SQLite file, its log a click away, and Cancel.
#include "HostFixture.h"
#include "tests/support/ModalAnswer.h"

#include "tests/support/SqliteRows.h"

#include <QAbstractItemModel>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace ambrel::testing {
namespace {

// Adds helpers that read the import preview dialog's widgets by their object names.
class HostImport : public HostTest {
protected:
    void load(const std::string& model) {
        // A failed ASSERT here stops only load. The calling test carries on with whatever model
        // was loaded before.
        ASSERT_TRUE(designer.LoadModel(Variant::text(folder.file(model))));
    }
    QAbstractItemModel* previewTable() const {
        auto* view = window->findChild<QTableView*>(QStringLiteral("previewTable"));
        // Returns null while no preview table has been created.
        return view ? view->model() : nullptr;
    }
    QString previewCount() const {
        return window->findChild<QLabel*>(QStringLiteral("lblPreviewCount"))->text();
    }
    // Run Import from the menu; the summary box's text, answered with OK.
    QString runImport(const std::function<void(QProgressDialog&)>& duringRun = {}) {
        // The summary box is answered by recording its text and clicking OK. Its appearance,
        // counted by user, ends the wait.
        QString summary;
        ModalAnswer<QMessageBox> user([&](QMessageBox& box) {
            summary = box.text();
            box.button(QMessageBox::Ok)->click();
        });
        trigger("actionRunImport");
        bool acted = false;
        // qWaitFor processes events while it polls for up to 60 s. duringRun is called at most
        // once, and only after the progress dialog reports a value above 0, so it acts on a run
        // already under way. On timeout the EXPECT fails and the empty summary is returned.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                auto* progress =
                    window->findChild<QProgressDialog*>(QStringLiteral("ImportProgress"));
                if (duringRun && !acted && progress && progress->value() > 0) {
                    acted = true;
                    duringRun(*progress);
                }
                return user.count() == 1;
            },
            60000));
        return summary;
    }
};

// Holds the expected table shape for one model, plus one header and the first-row value in that
// header's column.
struct PreviewCase {
    std::string model;
    int columns;
    int rows;
    int column;
    QString header;
    QString firstValue;
};

TEST_F(HostImport, PreviewShowsTheRecordsOfEitherModelKindAgainAndAgain) {
    // sales-report comes again after legacy-orders. This checks that a later preview reflects the
    // newly loaded model and not the earlier table.
    const PreviewCase cases[] = {
        {"sales-report.amm", 12, 102, 3, "Customer Name", "Harbour Hardware Ltd"},
        {"legacy-orders.amm", 4, 8, 1, "Customer", "Harbour Hardware Ltd"},
        {"sales-report.amm", 12, 102, 3, "Customer Name", "Harbour Hardware Ltd"},
    };
    for (const PreviewCase& c : cases) {
        SCOPED_TRACE(c.model);
        load(c.model);
        trigger("actionImportPreview");
        QAbstractItemModel* table = previewTable();
        ASSERT_NE(table, nullptr);
        EXPECT_TRUE(window->findChild<QDialog*>(QStringLiteral("ImportPreview"))->isVisible());
        EXPECT_EQ(table->columnCount(), c.columns);
        EXPECT_EQ(table->rowCount(), c.rows);
        EXPECT_EQ(table->headerData(c.column, Qt::Horizontal), c.header);
        EXPECT_EQ(table->index(0, c.column).data(), c.firstValue);
        EXPECT_EQ(previewCount(), QStringLiteral("%1 records, 0 warnings").arg(c.rows));
    }
}

TEST_F(HostImport, PreviewMarksTheValueThatDidNotConvert) {
    // Row 2 has the date 31.02.1998. Its cell in column 2 must be empty, tinted and tooltipped
    // with the raw text. The <b>Bob</b> name must show as literal text with no tooltip. One
    // warning gives the singular "1 warning".
    folder.write("legacy-orders.txt", "1;Ann;03.11.1998;1,00\r\n2;<b>Bob</b>;31.02.1998;2,00\r\n");
    load("legacy-orders.amm");
    trigger("actionImportPreview");
    QAbstractItemModel* table = previewTable();
    ASSERT_EQ(table->rowCount(), 2);
    const QModelIndex bad = table->index(1, 2);
    EXPECT_EQ(bad.data(), QString());
    EXPECT_TRUE(bad.data(Qt::BackgroundRole).isValid());
    EXPECT_TRUE(bad.data(Qt::ToolTipRole).toString().contains(QStringLiteral("31.02.1998")));
    EXPECT_FALSE(table->index(0, 2).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(table->index(1, 1).data(Qt::ToolTipRole).isValid());
    EXPECT_EQ(table->index(1, 1).data(), QStringLiteral("<b>Bob</b>"));
    EXPECT_EQ(previewCount(), QStringLiteral("2 records, 1 warning"));
}

TEST_F(HostImport, PreviewOfABrokenModelSaysWhyAndKeepsTheTable) {
    load("legacy-orders.amm");
    trigger("actionImportPreview");
    // After a good first preview, the source is pointed at a missing file. The second preview must
    // report that file in a message box, while the table keeps its 8 rows.
    designer.SourceFile(folder.file("missing.txt"));
    QString shown;
    ModalAnswer<QMessageBox> user([&](QMessageBox& box) {
        shown = box.text();
        box.accept();
    });
    trigger("actionImportPreview");
    EXPECT_EQ(user.count(), 1);
    EXPECT_TRUE(shown.contains(QStringLiteral("missing.txt"))) << shown.toStdString();
    EXPECT_EQ(previewTable()->rowCount(), 8);
}

TEST_F(HostImport, RunImportLoadsTheModelsDatabaseAndTheLogIsAClickAway) {
    load("legacy-orders.amm");
    const std::string database = folder.file("legacy.sqlite");
    // Both runs write 8 rows and the table ends with 8, so a second run replaces the rows rather
    // than appending them.
    for (int run = 1; run <= 2; ++run) {
        const QString summary = runImport();
        EXPECT_TRUE(summary.startsWith(QStringLiteral("8 rows written"))) << summary.toStdString();
        EXPECT_EQ(sqliteTableRows(database, "LegacyOrders"), 8) << "run " << run;
    }
    EXPECT_TRUE(status().startsWith(QStringLiteral("Run Import: 8 rows")));
    trigger("actionImportPreview");
    EXPECT_EQ(previewTable()->rowCount(), 8) << "a preview after runs";

    // A third run is answered by clicking the summary box's cmdShowLog button. The test passes
    // when a visible frmTextEditor window appears within 5 s.
    ModalAnswer<QMessageBox> user([](QMessageBox& box) {
        box.findChild<QPushButton*>(QStringLiteral("cmdShowLog"))->click();
    });
    trigger("actionRunImport");
    ASSERT_TRUE(QTest::qWaitFor([&] { return user.count() == 1; }, 60000));
    EXPECT_TRUE(QTest::qWaitFor(
        [] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == QStringLiteral("frmTextEditor") && top->isVisible())
                    return true;
            return false;
        },
        5000));
}

TEST_F(HostImport, CancelHalfwayLeavesTheTableUnchanged) {
    load("legacy-orders.amm");
    // The first run sets a known table of 8 rows to compare against after the cancel.
    runImport();
    const std::string database = folder.file("legacy.sqlite");
    ASSERT_EQ(sqliteTableRows(database, "LegacyOrders"), 8);

    std::string many;
    // 400000 lines make the run last long enough to be cancelled while progress is still below its
    // maximum.
    for (int i = 0; i < 400000; ++i)
        many += "10231;Harbour Hardware Ltd;03.11.1998;412,50\r\n";
    folder.write("legacy-orders.txt", many);
    const QString summary = runImport([](QProgressDialog& progress) {
        EXPECT_LT(progress.value(), progress.maximum());
        // The first push button inside the progress dialog is its cancel button.
        QTest::mouseClick(progress.findChild<QPushButton*>(), Qt::LeftButton);
    });
    EXPECT_TRUE(summary.contains(QStringLiteral("cancelled"))) << summary.toStdString();
    // The table still holds the 8 rows from before, so a cancelled run leaves earlier data in
    // place.
    EXPECT_EQ(sqliteTableRows(database, "LegacyOrders"), 8);

    // The menu works again after a cancelled run.
    folder.write("legacy-orders.txt", "1;Ann;03.11.1998;1,00\r\n");
    EXPECT_TRUE(runImport().startsWith(QStringLiteral("1 rows written")));
}

} // namespace
} // namespace ambrel::testing
