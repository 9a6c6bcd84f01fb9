/*
 * Shows VisibleLines lines of the controller's source buffer in fixed-font line boxes, beside a
 * strip of line numbers or offsets, with a ruler, a marker box and two scroll bars. The vertical
 * bar's value is the top line shown; ShowSourceLines refills every row from it and tints the lines
 * whose active-marker index is 0. The horizontal bar moves the ruler and the boxes left by 10
 * twips per step. setPage sets the captions and the marker box for a page, layOut places
 * everything from layoutViewer in twips, and InitSourceViewer resets scrolling and ranges before
 * jumping to the active marker. Nothing is read while controller_ is null.
 */
#include "SourceViewer.h"

#include "FrameCaption.h"
#include "TwipGeometry.h"
#include "platform/qt/Cp1252.h"
#include "wizard/controller/AmModelNew.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <exception>

namespace ambrel {

using namespace ViewerDesign;

const QColor SourceViewer::MatchColour{255, 255, 127};
const QColor SourceViewer::LineColour{239, 239, 239};

namespace {

// The same 9-point fixed font is used for the ruler, the marker box, every line box and
// boxWidthFor, so the measured width matches what is drawn.
QFont fixedFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(9);
    return font;
}

// The style paints no panel behind a frameless line edit, so the box fills
// its own background.
void setBase(QWidget* widget, const QColor& colour) {
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Base, colour);
    widget->setPalette(colours);
    widget->setAutoFillBackground(true);
}

QLabel* plainLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A word written one character per line, for the narrow side caption. The
// characters are joined by line feeds: Qt draws a carriage return as a blank.
QString downwards(const char* word) {
    QString text;
    // "Line No" becomes L, i, n, e, a blank, N, o, one per line; the space gets a line of its own.
    for (const char* c = word; *c; ++c) {
        if (!text.isEmpty())
            text += QChar('\n');
        text += QChar(*c);
    }
    return text;
}

// Room for every cell of a 500-character line in the substitute fixed font,
// with the margins and the cursor a line edit keeps beside its text, so that
// the text never scrolls inside its box.
int boxWidthFor(const QFont& font) {
    constexpr int MarginsAndCursor = 8;
    const QFontMetricsF metrics(font);
    // Measured on a string of '0' characters, since all characters of a fixed font share one
    // advance.
    const double text = metrics.horizontalAdvance(QString(LineWidthCharacters, QChar('0')));
    // Rounded up so a fractional advance never cuts off the last column.
    return pixelsToTwips(static_cast<int>(std::ceil(text)) + MarginsAndCursor);
}

// Each step of a refresh runs even when an earlier one failed.
template <typename Step> void attempt(Step step) {
    try {
        // Only std::exception is swallowed; anything else still leaves the refresh.
        step();
    } catch (const std::exception&) {
    }
}

// Indexed by page minus 1.
const char* const BorderCaptions[] = {
    "Source File",
    "Source File (double click line to use as marker, then edit marker properties)",
    "Source File (drag mouse pointer over text to create field, then edit field properties)",
};

} // namespace

SourceViewer::SourceViewer(QWidget* parent)
    : QGroupBox(parent)
    , textArea_(new QWidget(this))
    , ruler_(new QLineEdit(textArea_))
    , markerBox_(new QLineEdit(textArea_))
    , positionLabel_(plainLabel("FileSel_lblPos", this))
    , markerLabel_(plainLabel("MarkerGrid_lblMarkerStr", this))
    , horizontalBar_(new QScrollBar(Qt::Horizontal, textArea_))
    , verticalBar_(new QScrollBar(Qt::Vertical, this))
    , labelStrip_(new QWidget(this))
    , sideCaption_(plainLabel("FileSel_lblSourceFile", labelStrip_))
    , boxWidthTwips_(boxWidthFor(fixedFont())) {
    setObjectName("FileSel_fraBorder");
    textArea_->setObjectName("FileSel_fra");
    ruler_->setObjectName("FileSel_lblTop");
    ruler_->setReadOnly(true);
    ruler_->setEnabled(false);
    ruler_->setFrame(false);
    ruler_->setFont(fixedFont());
    setBase(ruler_, palette().color(QPalette::Button));
    markerBox_->setObjectName("MarkerGrid_txtMarkerStr");
    markerBox_->setFont(fixedFont());
    positionLabel_->setText("POS");
    positionLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    markerLabel_->setText("MRK");
    markerLabel_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    horizontalBar_->setObjectName("FileSel_hscr");
    verticalBar_->setObjectName("FileSel_vscr");
    labelStrip_->setObjectName("FileSel_fraLabel");
    sideCaption_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    for (int i = 0; i < VisibleLines; ++i) {
        auto* box = new SourceLineBox(i, textArea_);
        box->setFont(fixedFont());
        connect(box, &SourceLineBox::doubleClicked, this, &SourceViewer::lineDoubleClicked);
        connect(box, &SourceLineBox::released, this, &SourceViewer::lineReleased);
        lineBoxes_[i] = box;
        auto* label = plainLabel(QStringLiteral("FileSel_lbl(%1)").arg(i), labelStrip_);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lineLabels_[i] = label;
    }
    for (int i = 0; i < 4; ++i) {
        auto* line = new QFrame(this);
        line->setObjectName(QStringLiteral("FileSel_Line1(%1)").arg(i));
        line->setFrameShape(QFrame::Box);
        rectangle_[i] = line;
    }
    // The line boxes are created later in the same parent and would lie on top, so these three are
    // lifted above them.
    ruler_->raise();
    markerBox_->raise();
    horizontalBar_->raise();
    // Any change of the top line repaints the rows.
    connect(verticalBar_, &QScrollBar::valueChanged, this, [this] { ShowSourceLines(); });
    connect(horizontalBar_, &QScrollBar::valueChanged, this, &SourceViewer::scrollSideways);
    setBoldBlueCaption(*this);
    // Page 1 gives the plain caption and hides the marker box and its label.
    setPage(1);
}

void SourceViewer::setPage(int page) {
    page_ = page;
    // Pages outside 1 to 3 fall back to the first caption; only page 3 labels the side "Line
    // Offset".
    setTitle(BorderCaptions[page >= 1 && page <= 3 ? page - 1 : 0]);
    sideCaption_->setText(downwards(page == 3 ? "Line Offset" : "Line No"));
    markerBox_->setVisible(page == 2 || page == 3);
    markerLabel_->setVisible(page == 2 || page == 3);
}

void SourceViewer::InitSourceViewer() {
    // A window opened again starts at the left edge and the first line, with
    // the ruler over the text's columns.
    horizontalBar_->setValue(0);
    verticalBar_->setValue(0);
    // The boxes and ruler are moved back explicitly: setting the bar to 0 sends no signal when it
    // already reads 0.
    for (SourceLineBox* box : lineBoxes_)
        box->move(0, box->y());
    ruler_->move(0, 0);
    ruler_->setText(toQString(makeRulerText()));
    ruler_->setCursorPosition(0);
    takeHorizontalSteps();
    const std::int32_t lines = controller_ ? controller_->FileLineCount : 0;
    verticalBar_->setPageStep(17);
    verticalBar_->setSingleStep(1);
    // The top line may be any line up to the last: 100 lines give a range of 0 to 99, and 0 or 1
    // line give 0.
    verticalBar_->setRange(0, lines >= 2 ? lines - 1 : 0);
    ScrollToActiveMarker();
}

void SourceViewer::takeHorizontalSteps() {
    const HorizontalSteps steps = horizontalSteps(
        pixelsToTwips(textArea_->width()), pixelsToTwips(horizontalBar_->width()), boxWidthTwips_);
    horizontalBar_->setPageStep(steps.largeChange);
    horizontalBar_->setSingleStep(steps.smallChange);
    horizontalBar_->setRange(0, steps.maximum);
}

std::int16_t SourceViewer::ScrollToActiveMarker() {
    if (!controller_)
        return 0;
    std::int16_t firstMatch = 0;
    std::int16_t matches = 0;
    try {
        // Answers how many lines match and sets firstMatch to the first of them.
        matches = controller_->MakeActiveMarkerLineIndex(firstMatch);
    } catch (const std::exception&) {
        // A marker that cannot be compiled paints what the index still holds.
    }
    if (matches > 0) {
        const int top = firstMatch > 2 ? firstMatch - 2 : firstMatch;
        // Blocked so the signal does not repaint the rows; ShowSourceLines below paints them once.
        const QSignalBlocker quiet(verticalBar_);
        verticalBar_->setValue(top);
    }
    ShowSourceLines();
    return matches;
}

void SourceViewer::ShowSourceLines() {
    if (!controller_)
        return;
    const int top = verticalBar_->value();
    for (int i = 0; i < VisibleLines; ++i) {
        const int n = top + i;
        // Rows past the end of the file are emptied and painted as plain lines.
        if (n >= controller_->FileLineCount) {
            lineBoxes_[i]->clear();
            lineLabels_[i]->clear();
            paintLine(i, LineColour);
            continue;
        }
        // A line that cannot be read keeps what could be got; the other rows still fill.
        std::string text;
        attempt([&] { text = controller_->buf().Buffer(n); });
        // Short lines are padded with spaces up to LineWidthCharacters, so each box holds text
        // across its full width.
        if (text.size() < LineWidthCharacters)
            text.resize(LineWidthCharacters, ' ');
        lineBoxes_[i]->setText(toQString(text));
        lineBoxes_[i]->setCursorPosition(0);
        // Starts at 1 so a failed lookup is never painted as a match.
        std::int16_t offset = 1;
        attempt([&] { offset = controller_->ActiveMarkerLineIndex(static_cast<std::int16_t>(n)); });
        // Page 3 shows the marker offset; other pages show the line number counted from 1.
        lineLabels_[i]->setText(QString::number(page_ == 3 ? offset : n + 1));
        paintLine(i, offset == 0 ? MatchColour : LineColour);
    }
}

void SourceViewer::paintLine(int i, const QColor& colour) {
    setBase(lineBoxes_[i], colour);
}

void SourceViewer::scrollSideways(int value) {
    // Negative, so the content slides left: a value of 6 is 60 twips, which is 4 pixels at 96 dots
    // per inch.
    const int left = -twipsToPixels(10 * value);
    ruler_->move(left, ruler_->y());
    for (SourceLineBox* box : lineBoxes_)
        box->move(left, box->y());
}

void SourceViewer::layOut(int windowWidth, int windowHeight) {
    // Re-applied so the marker box's visibility matches the page before it is placed.
    setPage(page_);
    const ViewerLayout l = layoutViewer(windowWidth, windowHeight, boxWidthTwips_);
    setGeometry(toPixels(l.border));
    borderHeightTwips_ = l.border.height;
    textArea_->setGeometry(toPixels(l.textArea));
    // The current sideways offset is kept, so a resize does not undo horizontal scrolling.
    const int sideways = ruler_->x();
    ruler_->setGeometry(sideways, 0, twipsToPixels(boxWidthTwips_), twipsToPixels(RulerHeight));
    markerBox_->setGeometry(toPixels(l.markerBox));
    positionLabel_->setGeometry(toPixels(
        {LabelStripLeft, l.textArea.top, l.textArea.left - LabelStripLeft - 60, RulerHeight}));
    markerLabel_->setGeometry(toPixels({LabelStripLeft, l.markerLabelTop,
                                        l.textArea.left - LabelStripLeft - 60, MarkerBoxHeight}));
    for (int i = 0; i < VisibleLines; ++i) {
        lineBoxes_[i]->setGeometry(sideways, twipsToPixels(l.lineBoxTop[i]),
                                   twipsToPixels(boxWidthTwips_), twipsToPixels(LineBoxHeight));
        lineLabels_[i]->setGeometry(
            toPixels({l.labelStrip.width - LabelWidth, LinePitch * i, LabelWidth, LineBoxHeight}));
    }
    horizontalBar_->setGeometry(toPixels(l.horizontalBar));
    verticalBar_->setGeometry(toPixels(l.verticalBar));
    labelStrip_->setGeometry(toPixels(l.labelStrip));
    sideCaption_->setGeometry(0, 0, twipsToPixels(200), labelStrip_->height());
    for (int i = 0; i < 4; ++i) {
        // One pixel wide, from end to end whichever way the line is drawn.
        const QLine line = lineToPixels(l.rectangle[i]);
        rectangle_[i]->setGeometry(
            QRect(QPoint(std::min(line.x1(), line.x2()), std::min(line.y1(), line.y2())),
                  QPoint(std::max(line.x1(), line.x2()), std::max(line.y1(), line.y2()))));
    }
    show();
}

} // namespace ambrel
