#pragma once

#include "DelimitedFieldGrid.h"
#include "PreviewModel.h"

#include "platform/WizardWindows.h"
#include "wizard/preview/RecordPreviewWindow.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QTableView;
class QWidget;

namespace ambrel {

// The delimited wizard window "Define Delimited Fields": the delimiter and
// qualifier choice, a preview of the source split into columns, and the field
// grid with one field per column, edited in place. Ok writes the fields into
// the controller's working model and asks it to save; Cancel or closing the
// window asks it to stop. One window serves every wizard pass: the check box
// and the counter of generated names stay from one pass to the next.
class frmNewD20 : public QDialog, public DelimitedWizardWindow {
    Q_OBJECT
public:
    explicit frmNewD20(QWidget* parent = nullptr);
    ~frmNewD20() override;

    void setController(AmModelNew* controller) override { NewModel = controller; }
    void setPlacement(const WindowPlacement& placement) override;
    void ShowNew() override;
    void ShowModify() override;
    // The steps of the two Show calls before the window is shown modally.
    void PrepareNew();
    void PrepareModify();

    // Rebuilds the field grid from the working model.
    void FillFieldGrid();
    // Splits the source into the preview; with RebuildFields, one new field
    // per preview column replaces the field rows. Writes the delimiter and
    // qualifier, as typed, into the working model.
    void ApplyDelimiter(bool RebuildFields);

    DelimitedFieldGrid& fieldGrid() { return fieldGrid_; }
    const PreviewModel& preview() const { return *previewModel_; }
    RecordPreviewWindow& previewWindow() { return *recordPreview_; }
    // Opens the record preview ("Pre&view", F5).
    void OpenPreview();

private:
    // The controller of this pass; a failure when none was given.
    AmModelNew& controller() const;
    void buildTopBand();
    void buildFieldFrame();
    void buildButtonRow();
    void placeWindow();
    void layOut();
    // Every preview column gets the width of the rule for the preview's width.
    void sizePreviewColumns();
    void rebuildFields();
    void enableApply() const;
    void save();
    void cancel();
    void help();
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // The records of the working model with the fields of the grid.
    ambrel::import::RecordPreview previewRecords();
    void showSourceLine(int line);

    // The controller of the current wizard pass.
    AmModelNew* NewModel = nullptr;
    WindowPlacement placement_{};

    QGroupBox* topBand_;
    QComboBox* delimiterBox_;
    QComboBox* qualifierBox_;
    QCheckBox* hasFieldNames_;
    QPushButton* applyButton_;
    QTableView* previewGrid_;
    PreviewModel* previewModel_;
    QGroupBox* fieldFrame_;
    DelimitedFieldGrid fieldGrid_;
    QWidget* buttonRow_;
    RecordPreviewWindow* recordPreview_;
};

} // namespace ambrel
