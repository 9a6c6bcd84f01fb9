#include "frmNewF30.h"

#include "ButtonStrip.h"
#include "platform/Platform.h"
#include "services/basAm.h"
#include "wizard/controller/AmModelNew.h"
#include "wizard/preview/WizardLines.h"
#include "wizard/viewer/TwipGeometry.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QWindow>

#include <algorithm>
#include <exception>

namespace ambrel {

namespace {

constexpr int HelpTopicStart = 1021;
constexpr int HelpTopicMarkers = 1018;
constexpr int HelpTopicFields = 1019;

constexpr int NormalWidth = 9400;
constexpr int NormalHeight = 7000;

// The Show steps each run even when an earlier one failed.
template <typename Step> void attempt(Step step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

WindowState stateOf(const QWidget& window) {
    if (window.isMinimized())
        return WindowState::Minimized;
    if (window.isMaximized())
        return WindowState::Maximized;
    return WindowState::Normal;
}

} // namespace

frmNewF30::frmNewF30()
    : viewer_(new SourceViewer(this))
    , startFrame_(new QGroupBox("Select the type of file to import", this))
    , fixedOption_(new QRadioButton(
          "&Fixed - A record can span multiple lines and/or have information in headers",
          startFrame_))
    , delimitedOption_(new QRadioButton("&Delimited- Each record is on a single line and fields "
                                        "are separated by a character such as a comma",
                                        startFrame_))
    , startStrip_(new ButtonStrip(this, "StartBottom_fraButtons"))
    , markerPage_(new MarkerPage(this, *viewer_))
    , fieldPage_(new FieldPage(this, *viewer_))
    , preview_(new RecordPreviewWindow(this, [this] { return previewRecords(); })) {
    setObjectName("frmNewF30");
    setWindowTitle("Define Import Fields");
    setModal(true);
    setSizeGripEnabled(false);
    startFrame_->setObjectName("StartBottom_fra");
    fixedOption_->setObjectName("StartBottom_Option1(0)");
    delimitedOption_->setObjectName("StartBottom_Option1(1)");
    // The frame is as designed unless the font needs more room for the options.
    const int optionsWidth = pixelsToTwips(
        std::max(fixedOption_->sizeHint().width(), delimitedOption_->sizeHint().width()));
    startFrameWidth_ = std::max(PageDesign::StartFrameWidth, optionsWidth + 360);
    fixedOption_->setGeometry(toPixels({240, 300, startFrameWidth_ - 360, 330}));
    delimitedOption_->setGeometry(toPixels({240, 720, startFrameWidth_ - 360, 330}));

    QPushButton* startHelp = startStrip_->add("StartBottom_cmdHelp", "&Help");
    startCancel_ = startStrip_->add("StartBottom_cmdCancel", "Cancel");
    startNext_ = startStrip_->add("StartBottom_cmdNext", "&Next>");
    startNext_->setDefault(true);
    connect(startHelp, &QPushButton::clicked, this, [this] { showHelpTopic(HelpTopicStart); });
    connect(startCancel_, &QPushButton::clicked, this, &QWidget::hide);
    connect(startNext_, &QPushButton::clicked, this, &frmNewF30::startNext);

    connect(markerPage_->helpButton(), &QPushButton::clicked, this,
            [this] { showHelpTopic(HelpTopicMarkers); });
    connect(markerPage_->cancelButton(), &QPushButton::clicked, this, [this] { endWith("None"); });
    connect(markerPage_->saveButton(), &QPushButton::clicked, this, [this] {
        markerPage_->StoreMarkers();
        endWith("FixedSave");
    });
    connect(markerPage_->fieldsButton(), &QPushButton::clicked, this, [this] {
        markerPage_->StoreMarkers();
        ShowPage(FieldPageNo);
    });

    connect(fieldPage_->helpButton(), &QPushButton::clicked, this,
            [this] { showHelpTopic(HelpTopicFields); });
    connect(fieldPage_->cancelButton(), &QPushButton::clicked, this, [this] { endWith("None"); });
    // A field grid that cannot be stored keeps the page open.
    connect(fieldPage_->saveButton(), &QPushButton::clicked, this, [this] {
        if (fieldPage_->StoreFields())
            endWith("FixedSave");
    });
    connect(fieldPage_->markersButton(), &QPushButton::clicked, this, [this] {
        if (fieldPage_->StoreFields())
            ShowPage(MarkerPageNo);
    });
    connect(fieldPage_->testButton(), &QPushButton::clicked, markerPage_, &MarkerPage::TestMarker);

    // The preview follows the grids and a tested marker, and points back into the viewer.
    connect(markerPage_->previewButton(), &QPushButton::clicked, this, &frmNewF30::OpenPreview);
    connect(fieldPage_->previewButton(), &QPushButton::clicked, this, &frmNewF30::OpenPreview);
    connect(new QShortcut(Qt::Key_F5, this), &QShortcut::activated, this, &frmNewF30::OpenPreview);
    preview_->watch(markerPage_->grid().grid()->model());
    preview_->watch(fieldPage_->grid().grid()->model());
    for (QPushButton* test : {markerPage_->testButton(), fieldPage_->testButton()})
        connect(test, &QPushButton::clicked, preview_, &RecordPreviewWindow::requestRefresh);
    connect(preview_, &RecordPreviewWindow::lineChosen, this, &frmNewF30::showSourceLine);
    FormResize();
}

void frmNewF30::setController(AmModelNew* controller) {
    controller_ = controller;
    viewer_->setController(controller);
    markerPage_->setController(controller);
    fieldPage_->setController(controller);
}

void frmNewF30::placeForShow() {
    setWindowState(Qt::WindowNoState);
    setGeometry(toPixels({0, 0, NormalWidth, NormalHeight}));
    setWindowState(Qt::WindowMaximized);
}

QSize frmNewF30::innerSize() const {
    // A hidden window takes its maximised size only when it is shown. Until
    // then it is laid out for that size, so that the viewer's scroll steps,
    // taken before the show, come from the widths the user will see.
    if (isVisible() || !isMaximized())
        return size();
    const QScreen* shownOn = screen();
    if (!shownOn)
        return size();
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    return shownOn->availableGeometry().size().shrunkBy(frame);
}

void frmNewF30::PrepareStart() {
    // The page first: placing the window lays it out for the page it opens on.
    currentPage_ = StartPage;
    attempt([this] { placeForShow(); });
    attempt([this] { FormResize(); });
    attempt([this] { markerPage_->FillMarkerGrid(); });
    attempt([this] { fieldPage_->FillFieldGrid(); });
    attempt([this] { viewer_->InitSourceViewer(); });
    fixedOption_->setChecked(true);
    // The focus starts on the options, so Enter presses the default "&Next>"
    // and never a button the last run left focused.
    fixedOption_->setFocus(Qt::OtherFocusReason);
}

void frmNewF30::PrepareModifyFixed() {
    currentPage_ = FieldPageNo;
    attempt([this] { placeForShow(); });
    attempt([this] { FormResize(); });
    // The model's own first marker, not a copy: testing changes it too.
    attempt([this] { controller_->SetActiveMarker(controller_->model().Markers(0)); });
    attempt([this] {
        std::int16_t firstMatch = 0;
        controller_->MakeActiveMarkerLineIndex(firstMatch);
    });
    attempt([this] { markerPage_->FillMarkerGrid(); });
    attempt([this] { fieldPage_->FillFieldGrid(); });
    attempt([this] { viewer_->InitSourceViewer(); });
    fieldPage_->grid().grid()->setFocus(Qt::OtherFocusReason);
}

void frmNewF30::ShowStart() {
    PrepareStart();
    exec();
}

void frmNewF30::ShowModifyFixed() {
    PrepareModifyFixed();
    exec();
}

void frmNewF30::ShowPage(int page) {
    currentPage_ = page;
    if (page == MarkerPageNo || page == FieldPageNo) {
        viewer_->setPage(page);
        attempt([this] { viewer_->ShowSourceLines(); });
    }
    if (page == MarkerPageNo && markerPage_->grid().dataRowCount() == 0)
        attempt([this] { markerPage_->NewMarker(""); });
    FormResize();
}

void frmNewF30::FormResize() {
    if (isMinimized())
        return;
    const QSize inner = innerSize();
    const int W = pixelsToTwips(inner.width());
    const int H = pixelsToTwips(inner.height());
    attempt([&] {
        viewer_->setPage(currentPage_);
        viewer_->layOut(W, H);
    });
    const PageLayout layout = layoutPages(W, H, viewer_->heightTwips(), startFrameWidth_);
    attempt([&] {
        startFrame_->setGeometry(toPixels(layout.startFrame));
        startStrip_->setGeometry(toPixels(layout.startButtons));
        startFrame_->setVisible(currentPage_ == StartPage);
        startStrip_->setVisible(currentPage_ == StartPage);
    });
    attempt([&] { markerPage_->layOut(layout, currentPage_ == MarkerPageNo); });
    attempt([&] { fieldPage_->layOut(layout, currentPage_ == FieldPageNo); });
}

void frmNewF30::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The window was laid out for the maximised size it asked for; without a
    // window manager it keeps its normal size, and no resize event tells so.
    // The viewer scrolls sideways for the size the window is shown with.
    FormResize();
    viewer_->takeHorizontalSteps();
    update();
}

void frmNewF30::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    FormResize();
    // A window manager maximises the window after it is shown; a size the
    // user drags keeps the steps the window was shown with.
    if (isVisible() && isMaximized())
        viewer_->takeHorizontalSteps();
    // All of it is painted again: a window shown again may reuse the buffer of
    // its last run, in which the area outside its first shown size still holds
    // that run's page.
    update();
}

void frmNewF30::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Restoring from the minimised state lays the window out again.
    if (event->type() == QEvent::WindowStateChange)
        FormResize();
}

void frmNewF30::hideEvent(QHideEvent* event) {
    // The preview belongs to this run of the window.
    preview_->hide();
    QDialog::hideEvent(event);
}

void frmNewF30::OpenPreview() {
    if (controller_ && (currentPage_ == MarkerPageNo || currentPage_ == FieldPageNo))
        preview_->open();
}

ambrel::import::RecordPreview frmNewF30::previewRecords() {
    AmModel model;
    model.CopyFrom(controller_->model());
    if (currentPage_ == MarkerPageNo)
        markerPage_->WriteMarkers(model);
    else if (currentPage_ == FieldPageNo)
        fieldPage_->WriteFields(model);
    return previewWizardLines(*controller_, model);
}

void frmNewF30::showSourceLine(int line) {
    // As a tested marker's first match: two lines of what comes before stay in view.
    viewer_->verticalBar()->setValue(line > 2 ? line - 2 : line);
}

void frmNewF30::keyPressEvent(QKeyEvent* event) {
    // Escape presses the start page's Cancel; the other pages have no cancel button.
    if (event->key() == Qt::Key_Escape) {
        if (currentPage_ == StartPage && startCancel_->isVisible())
            startCancel_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmNewF30::showHelpTopic(int topic) {
    try {
        ShowHelpTopic(topic);
    } catch (const std::exception& error) {
        // AmError carries its description as what().
        currentPlatform().messageBox(error.what(), "Ambrel", MessageButtons::Ok);
    }
}

void frmNewF30::startNext() {
    if (fixedOption_->isChecked()) {
        ShowPage(MarkerPageNo);
        return;
    }
    const QRect at = geometry();
    DelimitedWizardWindow& delimited = controller_->delimitedWindow();
    delimited.setPlacement({stateOf(*this), pixelsToTwips(at.left()), pixelsToTwips(at.top()),
                            pixelsToTwips(at.width()), pixelsToTwips(at.height())});
    controller_->model().ImportType = 'D';
    hide();
    delimited.ShowNew();
}

void frmNewF30::endWith(const char* nextForm) {
    controller_->NextForm = nextForm;
    hide();
}

} // namespace ambrel
