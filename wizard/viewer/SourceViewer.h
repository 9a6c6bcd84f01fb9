#pragma once

#include "SourceLineBox.h"
#include "ViewerLayout.h"

#include <QGroupBox>

#include <array>
#include <cstdint>

class QFrame;
class QLabel;
class QLineEdit;
class QScrollBar;

namespace ambrel {

class AmModelNew;

// The upper half of the fixed wizard window: 18 lines of the source file in a
// fixed-pitch font under a column ruler, with line labels, both scroll bars and
// the marker string box. Lines the active marker matches are yellow. It reads
// the source only through the controller.
class SourceViewer : public QGroupBox {
    Q_OBJECT
public:
    static const QColor MatchColour;
    static const QColor LineColour;

    explicit SourceViewer(QWidget* parent);

    void setController(AmModelNew* controller) { controller_ = controller; }
    // The window's page (1 start, 2 marker, 3 field): captions, labels, marker box.
    void setPage(int page);

    void InitSourceViewer();
    // The horizontal bar's steps from the widths as they are now.
    void takeHorizontalSteps();
    void ShowSourceLines();
    std::int16_t ScrollToActiveMarker();
    // Step 1 of the window's resize handling; W and H in twips.
    void layOut(int windowWidth, int windowHeight);

    SourceLineBox* lineBox(int i) const { return lineBoxes_[i]; }
    QLabel* lineLabel(int i) const { return lineLabels_[i]; }
    QLineEdit* markerStringBox() const { return markerBox_; }
    QScrollBar* verticalBar() const { return verticalBar_; }
    QScrollBar* horizontalBar() const { return horizontalBar_; }
    // The height of FileSel_fraBorder in twips, as the last layout left it.
    int heightTwips() const { return borderHeightTwips_; }
    // The width of the ruler, the marker string box and each line box, in twips.
    int boxWidthTwips() const { return boxWidthTwips_; }

signals:
    void lineDoubleClicked(int index);
    void lineReleased(int index);

private:
    void scrollSideways(int value);
    void paintLine(int i, const QColor& colour);

    AmModelNew* controller_ = nullptr;
    int page_ = 1;
    int borderHeightTwips_ = 0;
    QWidget* textArea_;
    QLineEdit* ruler_;
    QLineEdit* markerBox_;
    QLabel* positionLabel_;
    QLabel* markerLabel_;
    std::array<SourceLineBox*, ViewerDesign::VisibleLines> lineBoxes_{};
    QScrollBar* horizontalBar_;
    QScrollBar* verticalBar_;
    QWidget* labelStrip_;
    std::array<QLabel*, ViewerDesign::VisibleLines> lineLabels_{};
    QLabel* sideCaption_;
    std::array<QFrame*, 4> rectangle_{};
    int boxWidthTwips_;
};

} // namespace ambrel
