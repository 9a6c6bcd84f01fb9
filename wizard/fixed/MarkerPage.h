#pragma once

#include "ButtonStrip.h"
#include "GridFrame.h"
#include "PageLayout.h"

#include <cstdint>
#include <string>

class QPushButton;

namespace ambrel {

class AmModel;
class AmModelNew;
class AmModelMarker;
class SourceViewer;

// Page 2 of the fixed wizard window: the marker grid ("Marker No", "Type",
// "Marker String") with its row buttons and "&Test Marker", the legend of
// marker string characters, and the page's button strip. The marker string box
// under the viewer's ruler mirrors the Marker String cell of the current row.
class MarkerPage : public QObject {
    Q_OBJECT
public:
    MarkerPage(QWidget* window, SourceViewer& viewer);

    void setController(AmModelNew* controller) { controller_ = controller; }

    void FillMarkerGrid();
    void AddMarkerRow(const AmModelMarker& marker);
    void NewMarker(const std::string& text);
    void SelectMarkerRow(int row, int col) { frame_->grid().selectRow(row, col); }
    void StoreMarkers();
    // The markers of the grid into model, in place of its own.
    void WriteMarkers(AmModel& model) const;
    void TestMarker();

    PropertyGrid& grid() { return frame_->grid(); }
    QPushButton* testButton() const { return frame_->testButton(); }
    QPushButton* previewButton() const { return preview_; }
    QPushButton* helpButton() const { return help_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* fieldsButton() const { return fields_; }

    // Places the page's elements; visible tells whether page 2 is the current page.
    void layOut(const PageLayout& layout, bool visible);

private:
    void markerRowSelected(int row);
    void markerStringChanged(const QString& text);
    void textEditorChanged(const QString& text);
    void openingEditor(int row, int col);
    void lineDoubleClicked(int index);
    QWidget* makeLegend(QWidget* window);

    AmModelNew* controller_ = nullptr;
    SourceViewer& viewer_;
    bool shown_ = false;
    GridFrame* frame_;
    QWidget* legend_;
    ButtonStrip* strip_;
    QPushButton* preview_;
    QPushButton* help_;
    QPushButton* cancel_;
    QPushButton* save_;
    QPushButton* fields_;
};

} // namespace ambrel
