/*
 * Runs the field page of the fixed-width wizard: a property grid of eleven columns with a hint
 * label and a strip of command buttons. FillFieldGrid loads rows from the controller's model
 * through the column-to-property table. StoreFields checks each row's marker number before
 * WriteFields rebuilds the model's fields from the grid. Releasing a drag in the source viewer
 * makes a Text field from the selected characters, marks them in the line and opens the new
 * field's name for typing.
 */
#include "FieldPage.h"

#include "model/FieldFormats.h"
#include "model/FieldProperties.h"
#include "platform/qt/Cp1252.h"
#include "services/ValueConversion.h"
#include "wizard/controller/AmModelNew.h"
#include "wizard/viewer/SourceViewer.h"
#include "wizard/viewer/TwipGeometry.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace ambrel {

namespace {

// The grid's columns in order; ColumnProperties, Hints and the list in fieldColumns follow it
// index by index.
enum FieldColumn {
    Name,
    Type,
    Format,
    Repeat,
    MarkerNo,
    Line,
    Start,
    Length,
    DelimFieldNo,
    Delimiter,
    TextQualifier
};
// The field property each column shows.
constexpr std::int16_t ColumnProperties[] = {fieldPropertyIndex("Name"),
                                             fieldPropertyIndex("Typ"),
                                             fieldPropertyIndex("Format"),
                                             fieldPropertyIndex("Repeat"),
                                             fieldPropertyIndex("Section"),
                                             fieldPropertyIndex("Line"),
                                             fieldPropertyIndex("Start"),
                                             fieldPropertyIndex("Length"),
                                             fieldPropertyIndex("DelimFieldNo"),
                                             fieldPropertyIndex("Delimiter_FR"),
                                             fieldPropertyIndex("DelimTextQual_FR")};
// Fails the build if the property table and the column list differ in length.
static_assert(std::size(ColumnProperties) == TextQualifier + 1);

const char* const Hints[] = {
    "FIELD NAME: The name of the field. [free text]",
    "FIELD TYPE: Determines how data is imported. [by selection only]",
    "FIELD FORMAT: Determines the format for the specified field type. [selection or free text]",
    "REPEAT: Determines whether values are repeated when the imported data is empty. [Yes/No]",
    "MARKER NO: The field is imported when a match is found for this marker number. [integer>=1]",
    "LINE: The line offset of this field relative to line that matched the marker. [integer]",
    "START: Starting position of the field, first position is 0. [integer>=0]",
    "LENGTH: Length of the field in characters. [integer>=1]",
    "DELIM FLD NO: Used to specify subfields within a field. Use negative numbers to count from "
    "right to left. [integer]",
    "DELIMITER: The delimiter character(s) dividing the subfields. [selection or free text]",
    "TEXT QUALIFIER: Delimiters encountered between two text qualifier characters are ignored. "
    "[selection or free text]",
};

// Written over the characters a drag made into a field: "!" at its first
// column and ">" over the rest, at most this long.
const QString FieldMark = QStringLiteral("!") + QString(201, QChar('>'));

} // namespace

std::vector<GridColumn> FieldPage::fieldColumns() {
    return {
        {.caption = "Field Name", .widthTwips = 2000},
        {.caption = "Type",
         .editor = ColumnEditor::List,
         .items = FieldTypeWords(),
         .fixedChoices = true,
         .choiceChanged =
             [this](int row, const std::string& type) {
                 // Changing the type writes that type's first format into the row's Format cell; a
                 // type without formats leaves the cell as it was.
                 const auto formats = FormatsOfType(type);
                 if (!formats.empty())
                     frame_->grid().setCellText(row, Format, formats.front());
             }},
        {.caption = "Format",
         .editor = ColumnEditor::List,
         .itemsForRow = [this](int row) { return FormatsOfType(grid().cellText(row, Type)); },
         .leftAligned = true},
        {.caption = "Repeat",
         .widthTwips = 750,
         .editor = ColumnEditor::List,
         .items = {"No", "Yes"},
         .fixedChoices = true},
        {.caption = "Marker No",
         .widthTwips = 500,
         .editor = ColumnEditor::List,
         .itemsForRow = [this](int) { return markerNumbers(); }},
        {.caption = "Line", .widthTwips = 500, .check = CheckInteger},
        {.caption = "Start", .widthTwips = 500, .check = CheckNonNegativeInteger},
        {.caption = "Lenght", .widthTwips = 500, .check = CheckPositiveInteger},
        {.caption = "Delim Fld No", .check = CheckInteger},
        {.caption = "Delimiter", .editor = ColumnEditor::List, .items = {",", "{TAB}", "{SPACE}"}},
        {.caption = "Text Qualifier", .editor = ColumnEditor::List, .items = {"\"", "'", "{NONE}"}},
    };
}

// Each add call puts its button one slot to the right of the button added before it.
FieldPage::FieldPage(QWidget* window, SourceViewer& viewer)
    : QObject(window)
    , viewer_(viewer)
    , frame_(new GridFrame(window,
                           {"FieldGrid_fra",
                            "Field Properties",
                            "MarkerGrid_cmdTest(1)",
                            "FieldGrid_cmdNew",
                            "FieldGrid_cmdCopy",
                            "FieldGrid_cmdDelete",
                            "FieldGrid_cmdOrder",
                            {"FieldGrid", "FieldGrid_txt", "FieldGrid_cbo"}},
                           fieldColumns()))
    , hint_(new QLabel(window))
    , strip_(new ButtonStrip(window, "FieldBottom_fra"))
    , preview_(strip_->add("FieldBottom_cmdPreview", "Pre&view"))
    , help_(strip_->add("FieldBottom_cmdHelp", "&Help"))
    , cancel_(strip_->add("FieldBottom_cmdCancel", "Cancel"))
    , save_(strip_->add("FieldBottom_cmdSave", "&Ok"))
    , markers_(strip_->add("FieldBottom_cmdMarkers", "&Markers", true)) {
    hint_->setObjectName("FieldBottom_lblHint");
    hint_->setTextFormat(Qt::PlainText);
    hint_->setFrameShape(QFrame::Box);
    hint_->setWordWrap(true);
    PropertyGrid& g = frame_->grid();
    // A click on a column shows that column's hint; columns without a hint leave the label as it
    // was.
    g.beforeClick = [this](int col) {
        if (col >= 0 && col < static_cast<int>(hints_.size()))
            hint_->setText(toQString(hints_[col]));
    };
    // The New button appends a default field row.
    g.newItem = [this] { AddFieldRow(NewField()); };
    connect(&viewer_, &SourceViewer::lineReleased, this, &FieldPage::lineReleased);
}

std::vector<std::string> FieldPage::markerNumbers() const {
    std::vector<std::string> numbers;
    const AmModel& model = controller_->model();
    // Lists each marker's Section in marker order; a repeated Section is listed again.
    for (int i = 0; i < model.MarkerCount; ++i)
        numbers.push_back(std::to_string(model.Markers(i)->Section));
    return numbers;
}

void FieldPage::FillFieldGrid() {
    // The hints are loaded again on each fill, and the label is cleared.
    hints_.assign(std::begin(Hints), std::end(Hints));
    // Empty until the first click of this opening of the window.
    hint_->clear();
    std::vector<std::vector<std::string>> rows;
    const AmModel& model = controller_->model();
    for (int i = 0; i < model.FieldCount; ++i) {
        rows.push_back(friendlyRow(*model.Fields(i), FieldProperties, ColumnProperties));
    }
    frame_->grid().fill(rows);
}

AmModelField FieldPage::NewField() {
    // The counter is raised before use, so the first field made here is named Field1.
    ++fieldCounter_;
    const AmModelMarker& active = controller_->ActiveMarker();
    AmModelField field;
    field.Name = "Field" + std::to_string(fieldCounter_);
    field.Length = 9999;
    field.Line = 0;
    // Repeat is on unless the active marker's type is "R".
    field.Repeat = active.Typ != "R";
    field.Start = 1;
    field.Section = active.Section;
    field.Typ_FR("Variable");
    field.Format = "FileName";
    field.DelimFieldNo = 0;
    field.Delimiter_FR.clear();
    field.DelimTextQual_FR.clear();
    return field;
}

void FieldPage::AddFieldRow(const AmModelField& f) {
    frame_->grid().appendRow(friendlyRow(f, FieldProperties, ColumnProperties));
}

void FieldPage::lineReleased(int index) {
    // Drags count only while the page is laid out as visible.
    if (!shown_)
        return;
    QLineEdit* box = viewer_.lineBox(index);
    AmModelField field = NewField();
    const int start = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    int length = static_cast<int>(box->selectedText().size());
    if (length == 0) {
        // A click without dragging takes the one character clicked.
        length = 1;
        box->setSelection(start, 1);
    }
    // Start is 1-based and both values are clamped to 32767 to fit 16 bits; for example, 5
    // characters selected from offset 3 give Start 4 and Length 5.
    field.Length = static_cast<std::int16_t>(std::min(length, 32767));
    // The label is the line's offset from the active marker's match; empty past the end.
    if (const QString label = viewer_.lineLabel(index)->text(); !label.isEmpty())
        field.Line = sixteenBitValue(fromQString(label));
    field.Start = static_cast<std::int16_t>(std::min(start + 1, 32767));
    field.Typ_FR("Text");
    field.Format = "Trim";

    // The mark lasts until the viewer is next refreshed.
    const QString mark = FieldMark.left(length);
    QString text = box->text();
    // The selected characters are overwritten by a mark of the same length, so 4 characters become
    // "!>>>"; up to 202 characters the line keeps its length.
    text.replace(start, length, mark);
    box->setText(text);
    box->setCursorPosition(start + static_cast<int>(mark.size()));

    AddFieldRow(field);
    // The new field's name is opened for typing at once, as a click on it would.
    PropertyGrid& g = frame_->grid();
    // The cursor goes to the last row's Name cell, and handleClick then opens its editor.
    g.grid()->setCursor(g.grid()->rows() - 1, Name);
    g.handleClick();
}

bool FieldPage::StoreFields() {
    PropertyGrid& g = frame_->grid();
    const auto rows = g.dataRows();
    // The Marker No list takes any typed text; a row that cannot be stored keeps
    // the page open on it rather than storing a marker number of 0.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::int32_t number = 0;
        if (!CheckInteger(rows[i][MarkerNo], number)) {
            // FirstDataRow turns the index of a data row into its grid row, so the bad cell is
            // selected.
            SelectFieldRow(PropertyGrid::FirstDataRow + static_cast<int>(i), MarkerNo);
            return false;
        }
    }
    WriteFields(controller_->model());
    return true;
}

void FieldPage::WriteFields(AmModel& model) const {
    // The count is reset first, and every grid row is then added in grid order.
    model.FieldCount = 0;
    for (const auto& cells : frame_->grid().dataRows()) {
        AmModelField field;
        setFriendlyRow(field, FieldProperties, ColumnProperties, cells);
        model.AddField(field);
    }
}

void FieldPage::layOut(const PageLayout& layout, bool visible) {
    // shown_ decides whether drags in the source viewer make fields.
    shown_ = visible;
    strip_->setGeometry(toPixels(layout.fieldButtons));
    hint_->setGeometry(toPixels(layout.fieldHint));
    frame_->layOut(layout.fieldGridFrame, layout.fieldGrid);
    strip_->setVisible(visible);
    hint_->setVisible(visible);
    frame_->setVisible(visible);
}

} // namespace ambrel
