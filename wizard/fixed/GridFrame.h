#pragma once

#include "wizard/grid/PropertyGrid.h"
#include "wizard/viewer/ViewerLayout.h"

#include <QGroupBox>

class QPushButton;

namespace ambrel {

// The names of a grid frame's controls, as the page names them.
struct GridFrameNames {
    QString frame;
    QString caption;
    QString testButton;
    QString newButton;
    QString copyButton;
    QString deleteButton;
    QString orderButtonPrefix; // the up button gets "(0)", the down button "(1)"
    PropertyGridNames grid;
};

// A frame holding a property grid with its row buttons down the left side:
// "&Test Marker", "&New", "&Copy", "&Delete", and the up and down arrows.
// New, Copy, Delete, Up and Down are wired to the grid; Test is the page's.
class GridFrame : public QGroupBox {
    Q_OBJECT
public:
    GridFrame(QWidget* parent, const GridFrameNames& names, std::vector<GridColumn> columns);

    PropertyGrid& grid() { return *grid_; }
    QPushButton* testButton() const { return testButton_; }
    // frame in the window, grid inside the frame; twips.
    void layOut(const TwipRect& frame, const TwipRect& grid);

private:
    QPushButton* addRowButton(const QString& name, const QString& caption, int slot);

    PropertyGrid* grid_;
    QPushButton* testButton_;
};

} // namespace ambrel
