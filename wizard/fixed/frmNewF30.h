#pragma once

#include "FieldPage.h"
#include "MarkerPage.h"
#include "PageLayout.h"
#include "platform/WizardWindows.h"
#include "wizard/preview/RecordPreviewWindow.h"
#include "wizard/viewer/SourceViewer.h"

#include <QDialog>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace ambrel {

class ButtonStrip;

// The fixed wizard window "Define Import Fields": the source viewer across its
// upper half and one of three pages below it (1 start, 2 markers, 3 fields).
// Each Show call is modal and returns when the window is hidden.
class frmNewF30 : public QDialog, public FixedWizardWindow {
    Q_OBJECT
public:
    static constexpr int StartPage = 1;
    static constexpr int MarkerPageNo = 2;
    static constexpr int FieldPageNo = 3;

    frmNewF30();

    void setController(AmModelNew* controller) override;
    void ShowStart() override;
    void ShowModifyFixed() override;
    // The steps of the two Show calls before the window is shown modally.
    void PrepareStart();
    void PrepareModifyFixed();
    void ShowPage(int page);
    // The resize handling: lays the window out for the current page.
    void FormResize();

    int currentPage() const { return currentPage_; }
    // The width of StartBottom_fra in twips.
    int startFrameWidth() const { return startFrameWidth_; }
    SourceViewer& viewer() { return *viewer_; }
    MarkerPage& markerPage() { return *markerPage_; }
    FieldPage& fieldPage() { return *fieldPage_; }
    RecordPreviewWindow& previewWindow() { return *preview_; }
    // The marker and field pages open the preview window ("Pre&view", F5).
    void OpenPreview();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void placeForShow();
    QSize innerSize() const;
    void showHelpTopic(int topic);
    void startNext();
    void endWith(const char* nextForm);
    // The records of the model as it stands with the current page's grid.
    ambrel::import::RecordPreview previewRecords();
    void showSourceLine(int line);

    AmModelNew* controller_ = nullptr;
    int currentPage_ = StartPage;
    int startFrameWidth_ = PageDesign::StartFrameWidth;
    SourceViewer* viewer_;
    QGroupBox* startFrame_;
    QRadioButton* fixedOption_;
    QRadioButton* delimitedOption_;
    ButtonStrip* startStrip_;
    QPushButton* startCancel_;
    QPushButton* startNext_;
    MarkerPage* markerPage_;
    FieldPage* fieldPage_;
    RecordPreviewWindow* preview_;
};

} // namespace ambrel
