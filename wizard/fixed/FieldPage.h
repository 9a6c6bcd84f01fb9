#pragma once

#include "ButtonStrip.h"
#include "GridFrame.h"
#include "PageLayout.h"

#include <cstdint>

class QLabel;
class QPushButton;

namespace ambrel {

class AmModelField;
class AmModelNew;

// Page 3 of the fixed wizard window: the field grid with its eleven property
// columns and row buttons, the hint label of the column last clicked, and the
// page's button strip.
class FieldPage : public QObject {
    Q_OBJECT
public:
    explicit FieldPage(QWidget* window);

    void setController(AmModelNew* controller) { controller_ = controller; }

    void FillFieldGrid();
    AmModelField NewField();
    void AddFieldRow(const AmModelField& field);
    void SelectFieldRow(int row, int col) { frame_->grid().selectRow(row, col); }
    void StoreFields();

    PropertyGrid& grid() { return frame_->grid(); }
    QPushButton* testButton() const { return frame_->testButton(); }
    QLabel* hintLabel() const { return hint_; }
    QPushButton* helpButton() const { return help_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* markersButton() const { return markers_; }
    std::int16_t fieldCounter() const { return fieldCounter_; }

    void layOut(const PageLayout& layout, bool visible);

private:
    std::vector<GridColumn> fieldColumns();
    std::vector<std::string> markerNumbers() const;

    AmModelNew* controller_ = nullptr;
    std::int16_t fieldCounter_ = 0;
    std::vector<std::string> hints_;
    GridFrame* frame_;
    QLabel* hint_;
    ButtonStrip* strip_;
    QPushButton* help_;
    QPushButton* cancel_;
    QPushButton* save_;
    QPushButton* markers_;
};

} // namespace ambrel
