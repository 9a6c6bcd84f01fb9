#pragma once

#include "ButtonStrip.h"
#include "GridFrame.h"
#include "PageLayout.h"

#include <cstdint>

class QLabel;
class QPushButton;

namespace ambrel {

class AmModel;
class AmModelField;
class AmModelNew;
class SourceViewer;

// Page 3 of the fixed wizard window: the field grid with its eleven property
// columns and row buttons, the hint label of the column last clicked, and the
// page's button strip. A drag over a viewer line makes a Text field of the
// selected characters.
class FieldPage : public QObject {
    Q_OBJECT
public:
    FieldPage(QWidget* window, SourceViewer& viewer);

    void setController(AmModelNew* controller) { controller_ = controller; }

    void FillFieldGrid();
    AmModelField NewField();
    void AddFieldRow(const AmModelField& field);
    void SelectFieldRow(int row, int col) { frame_->grid().selectRow(row, col); }
    // False when a row's Marker No is not a whole number in 16 bits: the
    // check's message has been shown, that row is current and the model is unchanged.
    bool StoreFields();
    // The fields of the grid into model, in place of its own; a Marker No that
    // is no whole number is 0.
    void WriteFields(AmModel& model) const;

    PropertyGrid& grid() { return frame_->grid(); }
    QPushButton* testButton() const { return frame_->testButton(); }
    QLabel* hintLabel() const { return hint_; }
    QPushButton* previewButton() const { return preview_; }
    QPushButton* helpButton() const { return help_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* markersButton() const { return markers_; }
    std::int16_t fieldCounter() const { return fieldCounter_; }

    // Places the page's elements; visible tells whether page 3 is the current page.
    void layOut(const PageLayout& layout, bool visible);

private:
    void lineReleased(int index);
    std::vector<GridColumn> fieldColumns();
    std::vector<std::string> markerNumbers() const;

    AmModelNew* controller_ = nullptr;
    SourceViewer& viewer_;
    bool shown_ = false;
    std::int16_t fieldCounter_ = 0;
    std::vector<std::string> hints_;
    GridFrame* frame_;
    QLabel* hint_;
    ButtonStrip* strip_;
    QPushButton* preview_;
    QPushButton* help_;
    QPushButton* cancel_;
    QPushButton* save_;
    QPushButton* markers_;
};

} // namespace ambrel
