/*
 * Builds the Define Delimited Fields dialog and runs its passes. ShowNew or ShowModify places the
 * window, sets the delimiter and qualifier boxes, loads the field grid from the controller's model
 * and runs ApplyDelimiter, each step wrapped in attempt, and then calls exec. ApplyDelimiter
 * splits the source into the preview model and, when asked, makes one field row per preview
 * column. Ok stores the grid's fields in the model and sets NextForm. The controls are laid out
 * again on each resize that does not leave the window minimized, and the record preview is
 * refreshed by Apply or by grid edits and is hidden with the dialog.
 */
#include "frmNewD20.h"

#include "DelimitedFieldRow.h"
#include "DelimitedLayout.h"

#include "platform/Platform.h"
#include "platform/qt/Cp1252.h"
#include "services/basAm.h"
#include "wizard/controller/AmModelNew.h"
#include "wizard/grid/Twips.h"
#include "wizard/preview/WizardLines.h"
#include "wizard/viewer/TwipGeometry.h"

#include <ambrel/AmError.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>
#include <QStyle>
#include <QTableView>

#include <exception>

namespace ambrel {

using namespace DelimitedDesign;

namespace {

constexpr int HelpTopic = 1022;
const QString DoubleQuote = QStringLiteral("\"");

// A step that fails is skipped; the next step still runs.
void attempt(const std::function<void()>& step) {
    // Only std::exception and the classes derived from it are swallowed; anything else still
    // leaves the caller.
    try {
        step();
    } catch (const std::exception&) {
    }
}

// The #name selector limits the rule to the one group box with that object name.
QString blueBoldCaption(const QString& objectName) {
    return QStringLiteral("QGroupBox#%1 { color: blue; font: bold 8.25pt \"MS Sans Serif\"; }")
        .arg(objectName);
}

QComboBox* tokenBox(QWidget* parent, const QString& name, const QStringList& tokens) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    // The box holds what the user types: no completion, no new list entries.
    box->setCompleter(nullptr);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(tokens);
    return box;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption,
                    const QString& tip = {}) {
    auto* pushButton = new QPushButton(caption, parent);
    pushButton->setObjectName(name);
    pushButton->setToolTip(tip);
    // Enter belongs to the cell editors, never to a button.
    pushButton->setAutoDefault(false);
    return pushButton;
}

QLabel* plainLabel(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// The boxes, the check box and Apply take topBand_ as their parent, and the preview model takes
// previewGrid_. The record preview gets a callback that builds records from the current grid when
// it needs them.
frmNewD20::frmNewD20(QWidget* parent)
    : QDialog(parent)
    , topBand_(new QGroupBox(this))
    , delimiterBox_(tokenBox(topBand_, "Delim_txtFileDelimiter_FR", {",", "{TAB}", "{SPACE}"}))
    , qualifierBox_(
          tokenBox(topBand_, "Delim_txtFileDelimTextQual_FR", {DoubleQuote, "'", "{NONE}"}))
    , hasFieldNames_(new QCheckBox("First line contains field names", topBand_))
    , applyButton_(button(topBand_, "Delim_cmdApply", "&Apply"))
    , previewGrid_(new QTableView(this))
    , previewModel_(new PreviewModel(previewGrid_))
    , fieldFrame_(new QGroupBox("Field Properties", this))
    , fieldGrid_(fieldFrame_)
    , buttonRow_(new QWidget(this))
    , recordPreview_(new RecordPreviewWindow(this, [this] { return previewRecords(); })) {
    setObjectName("frmNewD20");
    setWindowTitle("Define Delimited Fields");
    setModal(true);
    buildTopBand();

    previewGrid_->setObjectName("Delim_grdFile");
    // The model's parent is the grid view, so it goes away with the grid.
    previewGrid_->setModel(previewModel_);
    previewGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    previewGrid_->setWordWrap(false);
    previewGrid_->verticalHeader()->hide();
    // Rows and columns are sized by rule, never by measuring their contents.
    previewGrid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    previewGrid_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    previewGrid_->horizontalHeader()->setHighlightSections(false);

    buildFieldFrame();
    buildButtonRow();
    connect(new QShortcut(Qt::Key_F5, this), &QShortcut::activated, this, &frmNewD20::OpenPreview);
    // Apply and every edit of the field grid change the records.
    recordPreview_->watch(fieldGrid_.grid().grid()->model());
    connect(applyButton_, &QPushButton::clicked, recordPreview_,
            &RecordPreviewWindow::requestRefresh);
    connect(recordPreview_, &RecordPreviewWindow::lineChosen, this, &frmNewD20::showSourceLine);
    // The default size is 9400 by 7000 twips; placeWindow may replace it with a stored placement.
    resize(twipsToPixels(9400), twipsToPixels(7000));
}

frmNewD20::~frmNewD20() = default;

void frmNewD20::buildTopBand() {
    topBand_->setObjectName("Delim_fraTop");
    topBand_->setTitle("Select delimiter, text qualifier and press the Apply button, then change "
                       "field properties");
    topBand_->setStyleSheet(blueBoldCaption(topBand_->objectName()));
    hasFieldNames_->setObjectName("Delim_chkFileHasFieldNames");
    auto* row = new QHBoxLayout(topBand_);
    row->setContentsMargins(6, 0, 6, 0);
    row->addWidget(plainLabel(topBand_, "Delimiter: "));
    row->addWidget(delimiterBox_);
    row->addSpacing(12);
    row->addWidget(plainLabel(topBand_, "Text Qualifier: "));
    row->addWidget(qualifierBox_);
    row->addSpacing(12);
    row->addWidget(hasFieldNames_);
    row->addSpacing(12);
    row->addWidget(applyButton_);
    row->addStretch();

    // Any change of the boxes or the check box leaves the preview pending.
    for (QComboBox* box : {delimiterBox_, qualifierBox_}) {
        // editTextChanged catches typing; activated also fires when the same list entry is chosen
        // again, which changes no text.
        connect(box, &QComboBox::editTextChanged, this, [this] { enableApply(); });
        connect(box, &QComboBox::activated, this, [this] { enableApply(); });
    }
    // clicked fires only for the user's action, not for setChecked from code.
    connect(hasFieldNames_, &QCheckBox::clicked, this, [this] { enableApply(); });
    // Apply has a second clicked handler, connected later in the constructor, that refreshes the
    // record preview; Qt runs them in connection order, so the split comes first.
    connect(applyButton_, &QPushButton::clicked, this, [this] { ApplyDelimiter(true); });
}

void frmNewD20::buildFieldFrame() {
    fieldFrame_->setObjectName("Delim_fraField");
    fieldFrame_->setStyleSheet(blueBoldCaption(fieldFrame_->objectName()));
    PropertyGrid& grid = fieldGrid_.grid();
    // The three row buttons stack at a 400-twip pitch from 240 (240, 640, 1040); the arrow pair
    // then sits at 1440, each button 360 twips wide.
    constexpr int Left = 60, Width = 720, Height = 330, Pitch = 400;
    const struct {
        const char* name;
        const char* caption;
        const char* tip;
        void (PropertyGrid::*action)();
    } rowButtons[] = {
        {"Delim_cmdFieldNew", "&New", "Create new field", &PropertyGrid::newRow},
        {"Delim_cmdFieldCopy", "&Copy", "Copy selected field", &PropertyGrid::copyRow},
        {"Delim_cmdFieldDel", "&Delete", "Delete selected field", &PropertyGrid::deleteRow},
    };
    int top = FieldGridTop;
    for (const auto& b : rowButtons) {
        QPushButton* pushButton = button(fieldFrame_, b.name, b.caption, b.tip);
        pushButton->setGeometry(toPixels({Left, top, Width, Height}));
        connect(pushButton, &QPushButton::clicked, &grid, b.action);
        top += Pitch;
    }
    const struct {
        const char* index;
        QStyle::StandardPixmap arrow;
        const char* tip;
        void (PropertyGrid::*move)();
    } orderButtons[] = {
        {"(0)", QStyle::SP_ArrowUp, "Move selected field up", &PropertyGrid::moveUp},
        {"(1)", QStyle::SP_ArrowDown, "Move selected field down", &PropertyGrid::moveDown},
    };
    int left = Left;
    for (const auto& o : orderButtons) {
        QPushButton* pushButton =
            button(fieldFrame_, QStringLiteral("Delim_cmdFieldOrder") + o.index, {}, o.tip);
        pushButton->setIcon(style()->standardIcon(o.arrow));
        pushButton->setGeometry(toPixels({left, top, Width / 2, Height}));
        connect(pushButton, &QPushButton::clicked, &grid, o.move);
        left += Width / 2;
    }
}

void frmNewD20::buildButtonRow() {
    buttonRow_->setObjectName("Delim_fraButtons");
    const struct {
        const char* name;
        const char* caption;
        void (frmNewD20::*action)();
    } buttons[] = {
        {"Delim_cmdPreview", "Pre&view", &frmNewD20::OpenPreview},
        {"Delim_cmdHelp", "&Help", &frmNewD20::help},
        {"Delim_cmdCancel", "Cancel", &frmNewD20::cancel},
        {"Delim_cmdSave", "&Ok", &frmNewD20::save},
    };
    // Four 1000-twip buttons with 60-twip gaps end 60 + 4 * 1060 = 4300 twips from the left.
    constexpr int Width = 1000, Height = 375, Gap = 60;
    int left = Gap;
    for (const auto& b : buttons) {
        QPushButton* pushButton = button(buttonRow_, b.name, b.caption);
        pushButton->setGeometry(toPixels({left, Gap, Width, Height}));
        connect(pushButton, &QPushButton::clicked, this, b.action);
        left += Width + Gap;
    }
}

void frmNewD20::setPlacement(const WindowPlacement& placement) {
    placement_ = placement;
}

void frmNewD20::ShowNew() {
    PrepareNew();
    exec();
}

void frmNewD20::ShowModify() {
    PrepareModify();
    exec();
}

void frmNewD20::PrepareNew() {
    placeWindow();
    attempt([this] {
        // Each box goes back to its first entry, comma and double quote, so a new pass does not
        // keep the last pass's text; the check box keeps its state.
        delimiterBox_->setCurrentIndex(0);
        delimiterBox_->setEditText(delimiterBox_->itemText(0));
        qualifierBox_->setCurrentIndex(0);
        qualifierBox_->setEditText(qualifierBox_->itemText(0));
    });
    attempt([this] { FillFieldGrid(); });
    // A new model gets one generated field per column, while Modify passes false and keeps the
    // model's fields.
    attempt([this] { ApplyDelimiter(true); });
}

void frmNewD20::PrepareModify() {
    placeWindow();
    attempt([this] {
        const AmModel& model = controller().model();
        delimiterBox_->setEditText(toQString(model.Delimiter_FR));
        qualifierBox_->setEditText(toQString(model.DelimTextQual_FR));
    });
    attempt([this] { FillFieldGrid(); });
    attempt([this] { ApplyDelimiter(false); });
}

// A stored width or height of 0 keeps the current geometry; the window state is applied either
// way.
void frmNewD20::placeWindow() {
    if (placement_.width > 0 && placement_.height > 0)
        setGeometry(
            toPixels({placement_.left, placement_.top, placement_.width, placement_.height}));
    switch (placement_.state) {
    case WindowState::Maximized:
        setWindowState(Qt::WindowMaximized);
        break;
    case WindowState::Minimized:
        setWindowState(Qt::WindowMinimized);
        break;
    case WindowState::Normal:
        setWindowState(Qt::WindowNoState);
        break;
    }
    // A hidden window gets its resize event only when shown; the preview's
    // column widths come from its width, so the controls stand first.
    if (!isVisible() && placement_.state != WindowState::Minimized)
        layOut();
}

AmModelNew& frmNewD20::controller() const {
    if (!NewModel)
        throw AmError(ErrorNumber::InvalidProcedureCall, "The window has no wizard controller");
    return *NewModel;
}

void frmNewD20::FillFieldGrid() {
    fieldGrid_.fill(controller().model());
}

void frmNewD20::ApplyDelimiter(bool RebuildFields) {
    AmModelNew& wizard = controller();
    AmModel& model = wizard.model();
    // Painting is held off while the model resets and the columns are resized.
    previewGrid_->setUpdatesEnabled(false);
    // The boxes may hold tokens such as {TAB}; TokenToChar turns them into the characters to split
    // on, while the model keeps the token text as typed.
    previewModel_->splitLines(wizard.buf(), wizard.FileLineCount,
                              TokenToChar(fromQString(delimiterBox_->currentText())),
                              TokenToChar(fromQString(qualifierBox_->currentText())));
    sizePreviewColumns();
    // The first cell is selected only when the source gave at least one line.
    if (previewModel_->rowCount() > 0)
        previewGrid_->setCurrentIndex(previewModel_->index(0, 0));
    previewGrid_->setUpdatesEnabled(true);

    // A failing rebuild is skipped, so the delimiter and qualifier are still written and Apply is
    // still disabled.
    if (RebuildFields)
        attempt([this] { rebuildFields(); });

    model.Delimiter_FR = fromQString(delimiterBox_->currentText());
    model.DelimTextQual_FR = fromQString(qualifierBox_->currentText());
    // Apply stays disabled until a box or the check box changes again.
    applyButton_->setEnabled(false);
}

void frmNewD20::sizePreviewColumns() {
    const int width =
        previewColumnWidth(pixelsToTwips(previewGrid_->width()), previewModel_->columnCount());
    previewGrid_->horizontalHeader()->setDefaultSectionSize(twipsToPixels(width));
}

void frmNewD20::rebuildFields() {
    fieldGrid_.clearFieldRows();
    GridControl& grid = *fieldGrid_.grid().grid();
    // Drawing is suspended while all rows are added and resumed once at the end.
    grid.suspendDrawing();
    // Names come from row 0 only when the box is checked and a line exists. For example, a first
    // line "Id,,Amount" gives Id, a generated name, then Amount.
    const bool namesInFirstLine = hasFieldNames_->isChecked() && previewModel_->rowCount() > 0;
    for (int column = 0; column < previewModel_->columnCount(); ++column) {
        // A column beyond the first line's values reads as empty and so gets a generated name.
        const std::string firstValue(previewModel_->cellText(0, column));
        const std::string name =
            namesInFirstLine && !firstValue.empty() ? firstValue : fieldGrid_.generateName();
        fieldGrid_.addFieldRow(AppliedDelimitedField(name, column));
    }
    grid.resumeDrawing();
}

void frmNewD20::enableApply() const {
    applyButton_->setEnabled(true);
}

void frmNewD20::save() {
    // A click by keyboard or script takes no focus from an open editor.
    fieldGrid_.grid().commitTextEditor();
    // Without a controller the window still closes as accepted but stores nothing.
    if (NewModel) {
        fieldGrid_.storeFields(NewModel->model());
        NewModel->NextForm = "DelimSave";
    }
    accept();
}

void frmNewD20::cancel() {
    // NextForm "None" tells the controller that the wizard stops here.
    if (NewModel)
        NewModel->NextForm = "None";
    reject();
}

void frmNewD20::help() {
    try {
        // A help failure is shown in a message box instead of leaving the click handler.
        ShowHelpTopic(HelpTopic);
    } catch (const std::exception& failure) {
        currentPlatform().messageBox(failure.what(), "Ambrel", MessageButtons::Ok);
    }
}

void frmNewD20::OpenPreview() {
    // previewRecords needs the controller, so without one the preview does not open.
    if (NewModel)
        recordPreview_->open();
}

ambrel::import::RecordPreview frmNewD20::previewRecords() {
    // The grid's fields go into a local model filled from the working one, so this code does not
    // change the working model.
    AmModel model;
    model.CopyFrom(controller().model());
    fieldGrid_.storeFields(model);
    return previewWizardLines(controller(), model);
}

void frmNewD20::showSourceLine(int line) {
    // The split preview holds one row per source line.
    if (line >= previewModel_->rowCount())
        return;
    const QModelIndex at = previewModel_->index(line, 0);
    previewGrid_->setCurrentIndex(at);
    previewGrid_->scrollTo(at, QAbstractItemView::PositionAtTop);
}

void frmNewD20::hideEvent(QHideEvent* event) {
    // The preview belongs to this pass of the window.
    recordPreview_->hide();
    QDialog::hideEvent(event);
}

void frmNewD20::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Skipped while minimized; the next resize after the window is restored lays the controls out.
    if (!(windowState() & Qt::WindowMinimized))
        layOut();
    // All of it is painted again: a window shown again may reuse the buffer of its last pass.
    update();
}

void frmNewD20::layOut() {
    const DelimitedLayout layout =
        layOutDelimitedPage(pixelsToTwips(width()), pixelsToTwips(height()));
    topBand_->setGeometry(toPixels(layout.topBand));
    // The old width is kept so the columns are resized only when the preview's width really
    // changes.
    const int previewWidth = previewGrid_->width();
    previewGrid_->setGeometry(toPixels(layout.preview));
    // The columns share the width the preview is shown with, also when the
    // window is maximised only after it was filled.
    if (previewGrid_->width() != previewWidth)
        sizePreviewColumns();
    fieldFrame_->setGeometry(toPixels(layout.fieldFrame));
    // The grid's rectangle is given in the field frame's coordinates.
    fieldGrid_.grid().grid()->setGeometry(toPixels(layout.fieldGrid));
    buttonRow_->setGeometry(toPixels(layout.buttonRow));
}

} // namespace ambrel
