/*
 * Builds the group box holding a property grid and its row buttons, all placed by converting twips
 * to pixels. The constructor makes the grid with the shared light grey, then puts Test in slot 0
 * and New, Copy and Delete in slots 1 to 3, one row pitch apart. The up and down arrows share slot
 * 4. layOut moves only the frame and the grid, so the buttons keep the places the constructor gave
 * them.
 */
#include "GridFrame.h"

#include "PageLayout.h"
#include "wizard/viewer/FrameCaption.h"
#include "wizard/viewer/TwipGeometry.h"

#include <QPushButton>
#include <QStyle>

namespace ambrel {

using namespace PageDesign;

namespace {
// The marker and field grids share the light grey of the viewer's lines.
const QColor GridBackground{239, 239, 239};
} // namespace

GridFrame::GridFrame(QWidget* parent, const GridFrameNames& names, std::vector<GridColumn> columns)
    : QGroupBox(names.caption, parent)
    , grid_(new PropertyGrid(this, names.grid, std::move(columns), GridBackground))
    , testButton_(addRowButton(names.testButton, "&Test Marker", 0)) {
    setObjectName(names.frame);
    connect(addRowButton(names.newButton, "&New", 1), &QPushButton::clicked, grid_,
            &PropertyGrid::newRow);
    connect(addRowButton(names.copyButton, "&Copy", 2), &QPushButton::clicked, grid_,
            &PropertyGrid::copyRow);
    connect(addRowButton(names.deleteButton, "&Delete", 3), &QPushButton::clicked, grid_,
            &PropertyGrid::deleteRow);
    // The two arrows split one row button's width: Up sits at RowButtonLeft 120 and Down at 120 +
    // 540 = 660, both at GridTop + 4 * 420 = 1920.
    const struct {
        const char* index;
        QStyle::StandardPixmap arrow;
        const char* tip;
        void (PropertyGrid::*move)();
        int left;
    } order[] = {{"(0)", QStyle::SP_ArrowUp, "Move selected field up", &PropertyGrid::moveUp, 0},
                 {"(1)", QStyle::SP_ArrowDown, "Move selected field down", &PropertyGrid::moveDown,
                  RowButtonWidth / 2}};
    for (const auto& o : order) {
        auto* button = new QPushButton(this);
        button->setObjectName(names.orderButtonPrefix + o.index);
        button->setIcon(style()->standardIcon(o.arrow));
        button->setToolTip(o.tip);
        button->setGeometry(toPixels({RowButtonLeft + o.left, GridTop + 4 * RowButtonPitch,
                                      RowButtonWidth / 2, ButtonHeight}));
        // A pointer to a member slot lets one loop wire each arrow to its own grid move.
        connect(button, &QPushButton::clicked, grid_, o.move);
    }
    setBoldBlueCaption(*this);
}

QPushButton* GridFrame::addRowButton(const QString& name, const QString& caption, int slot) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setGeometry(
        toPixels({RowButtonLeft, GridTop + slot * RowButtonPitch, RowButtonWidth, ButtonHeight}));
    return button;
}

// Both rectangles are in twips; grid is relative to this frame, because the grid widget is a child
// of it.
void GridFrame::layOut(const TwipRect& frame, const TwipRect& grid) {
    setGeometry(toPixels(frame));
    grid_->grid()->setGeometry(toPixels(grid));
}

} // namespace ambrel
