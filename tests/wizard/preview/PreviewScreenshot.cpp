// Renders the field page of the fixed wizard beside its record preview, for a
// model of the invoice lines of the sample report with a date format that
// does not fit every date, to field-page-preview.png:
//   preview_screenshot SAMPLE_REPORT OUTPUT_FOLDER

#include "tests/support/FixedWindowOnSample.h"
#include "tests/wizard/fixed/ViewerMouse.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <iostream>

namespace {

using namespace ambrel;
using testing::child;
using testing::click;

enum FieldColumn { Type = 1, Format, Repeat, MarkerNo, Line };

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: preview_screenshot SAMPLE_REPORT OUTPUT_FOLDER\n";
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testing::FixedWindowOnSample sample(argv[1]);
    frmNewF30& window = sample.window;
    if (!sample.show())
        return 1;

    // A header marker on the customer lines, then the record marker on the
    // invoice lines, tested last so that the field offsets count from it.
    click(window, "StartBottom_cmdNext");
    QLineEdit& markerBox = child<QLineEdit>(window, "MarkerGrid_txtMarkerStr");
    click(window, "MarkerGrid_cmdNew");
    markerBox.setText("Customer:");
    window.markerPage().SelectMarkerRow(PropertyGrid::FirstDataRow, 2);
    markerBox.setText("##/##/#### INV-");
    click(window, "MarkerGrid_cmdTest(0)");
    click(window, "MarkerBottom_cmdFields");

    // The viewer shows the first invoice line in row 2, its customer in row 1.
    const struct {
        int row, first, last;
        const char* name;
        const char* type;
        const char* format;
    } fields[] = {{2, 1, 10, "Date", "Date", "MDY"},     {2, 12, 20, "Invoice", "Text", "Trim"},
                  {2, 22, 53, "Item", "Text", "Trim"},   {2, 55, 59, "Qty", "Numeric", "."},
                  {2, 73, 82, "Amount", "Numeric", "."}, {1, 11, 15, "Customer", "Text", "Trim"}};
    PropertyGrid& grid = window.fieldPage().grid();
    for (const auto& f : fields) {
        testing::dragOver(*window.viewer().lineBox(f.row), f.first, f.last);
        // The new field's name is open for typing.
        QTest::keyClicks(QApplication::focusWidget(), f.name);
        const int row = grid.grid()->rows() - 1;
        grid.setCellText(row, Type, f.type);
        grid.setCellText(row, Format, f.format);
    }
    // The customer number is the header marker's, on its own line.
    const int customer = grid.grid()->rows() - 1;
    grid.setCellText(customer, MarkerNo, "2");
    grid.setCellText(customer, Line, "0");
    child<QPushButton>(window, "FieldBottom_cmdHelp").setFocus();

    click(window, "FieldBottom_cmdPreview");
    RecordPreviewWindow& preview = window.previewWindow();
    preview.resize(700, 760);
    QApplication::processEvents();

    const QImage page = window.grab().toImage();
    const QImage records = preview.grab().toImage();
    QImage both(page.width() + 8 + records.width(), std::max(page.height(), records.height()),
                QImage::Format_RGB32);
    both.fill(Qt::white);
    QPainter painter(&both);
    painter.drawImage(0, 0, page);
    painter.drawImage(page.width() + 8, 0, records);
    painter.end();
    const QString file = QString::fromLocal8Bit(argv[2]) + "/field-page-preview.png";
    if (both.save(file))
        return 0;
    std::cerr << "cannot write " << file.toStdString() << '\n';
    return 1;
}
