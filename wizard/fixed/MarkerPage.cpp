/*
 * Runs the marker page: a three-column grid whose columns map through ColumnProperties to marker
 * properties, the legend, and the page's button strip. FillMarkerGrid reads the controller's model
 * into rows, and WriteMarkers writes the rows back in their place. The viewer's marker string box
 * and the current row's Marker String cell feed each other: selecting a row, opening the cell's
 * editor or typing in it fills the box, and edits in the box go back into the cell. TestMarker
 * checks the box's string and then makes it the active marker's string. FillMarkerGrid,
 * StoreMarkers and TestMarker use the controller without checking it, so setController must come
 * first.
 */
#include "MarkerPage.h"

#include "model/MarkerProperties.h"
#include "platform/Platform.h"
#include "platform/qt/Cp1252.h"
#include "services/ValueConversion.h"
#include "wizard/controller/AmModelNew.h"
#include "wizard/viewer/SourceViewer.h"
#include "wizard/viewer/TwipGeometry.h"

#include <ambrel/AmError.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace ambrel {

namespace {

// The enum values 0, 1 and 2 are the grid column indices, and they also index ColumnProperties.
enum MarkerColumn { MarkerNo, Type, MarkerString };
// The marker property each column shows.
constexpr std::int16_t ColumnProperties[] = {
    markerPropertyIndex("Section"), markerPropertyIndex("Typ"), markerPropertyIndex("Str")};

// The order here must match MarkerColumn. Marker No accepts only positive integers, and Type
// accepts only its three listed choices.
std::vector<GridColumn> markerColumns() {
    return {{.caption = "Marker No", .check = CheckPositiveInteger},
            {.caption = "Type",
             .editor = ColumnEditor::List,
             .items = {"Record", "Header", "Footer"},
             .fixedChoices = true},
            {.caption = "Marker String", .leftAligned = true}};
}

// Only spaces are cut, not tabs. For an empty or all-space string find_last_not_of gives npos, and
// npos + 1 wraps to 0, so everything is erased: "ab  " gives "ab" and "   " gives "".
std::string withoutTrailingSpaces(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The legend: each symbol in blue, right-aligned, left of its explanation.
struct LegendRow {
    const char* symbol; // nullptr: a bold title
    const char* text;
};
// Rows are drawn top to bottom in array order.
const LegendRow LegendLeft[] = {{nullptr, "Marker String Characters"},
                                {"_", "Matches space"},
                                {"?", "Matches non space"},
                                {"@", "Matches alpha A-Z,a-z"},
                                {"#", "Matches digits 0-9"},
                                {"Space", "Matches any char"},
                                {"Other", "Matches same character"}};
const LegendRow LegendRight[] = {{nullptr, "Marker Strings"},
                                 {"<NEW PAGE>", "Matches a page break char"},
                                 {"<NEW LINE>", "Matches a blank line"}};

} // namespace

// The strip's buttons are added in the order listed, with Fields last.
MarkerPage::MarkerPage(QWidget* window, SourceViewer& viewer)
    : QObject(window)
    , viewer_(viewer)
    , frame_(new GridFrame(window,
                           {"MarkerGrid_fra",
                            "Marker Properties",
                            "MarkerGrid_cmdTest(0)",
                            "MarkerGrid_cmdNew",
                            "MarkerGrid_cmdCopy",
                            "MarkerGrid_cmdDel",
                            "MarkerGrid_cmdOrder",
                            {"MarkerGrid", "MarkerGrid_txt", "MarkerGrid_cbo"}},
                           markerColumns()))
    , legend_(makeLegend(window))
    , strip_(new ButtonStrip(window, "MarkerBottom_fra"))
    , preview_(strip_->add("MarkerBottom_cmdPreview", "Pre&view"))
    , help_(strip_->add("MarkerBottom_cmdHelp", "&Help"))
    , cancel_(strip_->add("MarkerBottom_cmdCancel", "Cancel"))
    , save_(strip_->add("MarkerBottom_cmdSave", "&Ok"))
    , fields_(strip_->add("MarkerBottom_cmdFields", "&Fields", true)) {
    PropertyGrid& g = frame_->grid();
    g.rowSelected = [this](int row) { markerRowSelected(row); };
    g.beforeEditorOpens = [this](int row, int col) { openingEditor(row, col); };
    // A new row made from the grid goes through NewMarker, so it gets the next Marker No and an
    // empty string.
    g.newItem = [this] { NewMarker(""); };
    connect(frame_->testButton(), &QPushButton::clicked, this, &MarkerPage::TestMarker);
    connect(g.textEditor(), &QLineEdit::textChanged, this, &MarkerPage::textEditorChanged);
    // Edits in the box are written back into the current row's Marker String cell.
    connect(viewer_.markerStringBox(), &QLineEdit::textChanged, this,
            &MarkerPage::markerStringChanged);
    connect(&viewer_, &SourceViewer::lineDoubleClicked, this, &MarkerPage::lineDoubleClicked);
}

// Labels are numbered in the order they are created, left half first. The left title is (0), its
// six symbol rows use (1) to (12) with two labels each, and the right title is (13).
QWidget* MarkerPage::makeLegend(QWidget* window) {
    auto* legend = new QWidget(window);
    legend->setObjectName("MarkerBottom_fraHint");
    QFont small = legend->font();
    small.setPointSize(8);
    legend->setFont(small);
    QFont bold = small;
    bold.setBold(true);
    int index = 0;
    auto label = [&](const char* text) {
        auto* l = new QLabel(text, legend);
        l->setObjectName(QStringLiteral("MarkerBottom_Label2(%1)").arg(index++));
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    // Each half: a right-aligned symbol column, then the explanations.
    auto place = [&](const LegendRow* rows, int count, int left, int symbolWidth) {
        // In the left half the text starts at 0 + 840 + 60 = 900 and is 3600 - 900 = 2700 wide. In
        // the right half it starts at 3600 + 1200 + 60 = 4860 and is 2340 wide.
        const int textLeft = left + symbolWidth + 60;
        const int textWidth = left + PageDesign::LegendWidth / 2 - textLeft;
        for (int i = 0; i < count; ++i) {
            // Rows are 225 twips apart. The seventh left row spans 1410 to 1635, which still fits
            // in the legend's 1680.
            const int top = 60 + i * 225;
            if (rows[i].symbol == nullptr) {
                QLabel* title = label(rows[i].text);
                title->setFont(bold);
                title->setGeometry(
                    toPixels({left + 60, top, PageDesign::LegendWidth / 2 - 60, 225}));
                continue;
            }
            QLabel* symbol = label(rows[i].symbol);
            symbol->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            QPalette blue = symbol->palette();
            blue.setColor(QPalette::WindowText, Qt::blue);
            symbol->setPalette(blue);
            symbol->setGeometry(toPixels({left, top, symbolWidth, 225}));
            label(rows[i].text)->setGeometry(toPixels({textLeft, top, textWidth, 225}));
        }
    };
    place(LegendLeft, std::size(LegendLeft), 0, 840);
    place(LegendRight, std::size(LegendRight), PageDesign::LegendWidth / 2, 1200);
    return legend;
}

void MarkerPage::FillMarkerGrid() {
    PropertyGrid& g = frame_->grid();
    // The widths follow the grid's width when it is filled, not later resizes.
    const int width = pixelsToTwips(g.grid()->width());
    g.column(MarkerNo).widthTwips = width * 10 / 100;
    g.column(Type).widthTwips = width * 10 / 100;
    g.column(MarkerString).widthTwips = width * 75 / 100;
    std::vector<std::vector<std::string>> rows;
    const AmModel& model = controller_->model();
    for (int i = 0; i < model.MarkerCount; ++i) {
        const auto marker = model.Markers(i);
        // Each marker becomes the friendly text of its three column properties.
        rows.push_back(friendlyRow(*marker, MarkerProperties, ColumnProperties));
    }
    // The callback runs as part of the fill and left-aligns the Marker String cell of the
    // separator row.
    g.fill(rows, [&g] { g.grid()->setLeftAligned(PropertyGrid::SeparatorRow, MarkerString); });
}

void MarkerPage::AddMarkerRow(const AmModelMarker& marker) {
    frame_->grid().appendRow(friendlyRow(marker, MarkerProperties, ColumnProperties));
}

// Cells that do not read as 16-bit numbers are skipped. With rows 1, 3 and "x", the new marker
// gets 4 and type Header. An empty grid gives 1 with type Record. When 32767 is already present,
// the new number repeats it.
void MarkerPage::NewMarker(const std::string& text) {
    PropertyGrid& g = frame_->grid();
    int largest = 0;
    for (int row = PropertyGrid::FirstDataRow; row < g.grid()->rows(); ++row)
        if (const auto number = ToInt16(Variant(g.cellText(row, MarkerNo))))
            largest = std::max<int>(largest, *number);
    AmModelMarker marker;
    marker.Section = static_cast<std::int16_t>(std::min(largest + 1, 32767));
    marker.Typ_FR(marker.Section == 1 ? "Record" : "Header");
    marker.Str = withoutTrailingSpaces(text);
    AddMarkerRow(marker);
}

// Rows above the first data row have no marker string, so the box is emptied.
void MarkerPage::markerRowSelected(int row) {
    QLineEdit* box = viewer_.markerStringBox();
    if (row < PropertyGrid::FirstDataRow) {
        box->clear();
        return;
    }
    const PropertyGrid& g = frame_->grid();
    box->setText(toQString(g.cellText(row, MarkerString)));
    // The active marker's Section follows the selected row only when a controller is set.
    if (controller_)
        controller_->ActiveMarker().Section = sixteenBitValue(g.cellText(row, MarkerNo));
}

// The box is the editing surface, so each change is copied at once into the grid's current row.
void MarkerPage::markerStringChanged(const QString& text) {
    PropertyGrid& g = frame_->grid();
    if (!g.hasCurrentRow()) {
        // Nothing to mirror into: the box stays empty.
        viewer_.markerStringBox()->clear();
        return;
    }
    g.setCellText(g.currentRow(), MarkerString, fromQString(text));
}

void MarkerPage::textEditorChanged(const QString& text) {
    // Typing in the Marker String cell shows the string over the source columns.
    if (frame_->grid().grid()->cursorCol() == MarkerString)
        viewer_.markerStringBox()->setText(text);
}

// Only the Marker String column hands its text to the box. The text is selected and focused so
// typing replaces it there, and other columns open unchanged.
void MarkerPage::openingEditor(int row, int col) {
    if (col != MarkerString)
        return;
    QLineEdit* box = viewer_.markerStringBox();
    box->setText(toQString(frame_->grid().cellText(row, MarkerString)));
    box->selectAll();
    box->show();
    box->setEnabled(true);
    box->setFocus(Qt::OtherFocusReason);
}

void MarkerPage::lineDoubleClicked(int index) {
    // shown_ comes from layOut, so a double click while another page is current leaves the box
    // alone.
    if (!shown_)
        return;
    // Drops the padding the viewer adds up to 500 columns and the line's own trailing blanks.
    const std::string line = fromQString(viewer_.lineBox(index)->text());
    QLineEdit* box = viewer_.markerStringBox();
    box->setText(toQString(withoutTrailingSpaces(line)));
    box->setFocus(Qt::OtherFocusReason);
}

void MarkerPage::TestMarker() {
    const std::string text = fromQString(viewer_.markerStringBox()->text());
    // A string the matcher refuses is reported before anything changes: the
    // active marker keeps its last tested string and the view its matches.
    try {
        // A throwaway marker runs MatchInit, so a refused string never reaches the active marker.
        AmModelMarker trial;
        trial.Str = text;
        trial.MatchInit();
    } catch (const AmError& error) {
        currentPlatform().messageBox(error.what(), "Ambrel", MessageButtons::Ok);
        return;
    }
    // The box text is stored as typed, including trailing spaces.
    controller_->ActiveMarker().Str = text;
    // A result of 0 from the scroll is reported as no matches.
    if (viewer_.ScrollToActiveMarker() == 0)
        currentPlatform().messageBox("Found no matches for the marker string.", "Ambrel",
                                     MessageButtons::Ok);
}

// With no data rows, a blank marker numbered 1 of type Record is added before writing, so the
// model always gets at least one marker.
void MarkerPage::StoreMarkers() {
    PropertyGrid& g = frame_->grid();
    if (g.dataRowCount() == 0) {
        NewMarker("");
        TestMarker();
        currentPlatform().messageBox("A model needs at least one marker, a blank marker has been "
                                     "added. This marker will match every line.",
                                     "Ambrel", MessageButtons::Ok);
    }
    WriteMarkers(controller_->model());
}

// MarkerCount is reset first and markers are added in grid row order, so the grid's order becomes
// the model's marker order.
void MarkerPage::WriteMarkers(AmModel& model) const {
    model.MarkerCount = 0;
    for (const auto& cells : frame_->grid().dataRows()) {
        AmModelMarker marker;
        setFriendlyRow(marker, MarkerProperties, ColumnProperties, cells);
        model.AddMarker(marker);
    }
}

// Geometry is set on every call, even for a hidden page, so the page is already placed when it
// becomes current.
void MarkerPage::layOut(const PageLayout& layout, bool visible) {
    shown_ = visible;
    strip_->setGeometry(toPixels(layout.markerButtons));
    legend_->setGeometry(toPixels(layout.markerLegend));
    frame_->layOut(layout.markerGridFrame, layout.markerGrid);
    strip_->setVisible(visible);
    legend_->setVisible(visible);
    frame_->setVisible(visible);
}

} // namespace ambrel
