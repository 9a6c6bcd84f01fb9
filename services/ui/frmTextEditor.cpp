/*
 * Implements the text viewer window. ShowInit loads the file given by the host and shows the
 * window modal or modeless. The File menu actions call loadFile and saveFile, which go through
 * ReadTextFile and WriteTextFile and convert between the file's bytes and the editor's QString.
 * The line end found on load is kept in lineEnd_ and written back on save. Each action sets
 * FileName and the caption first and then shows any failure in a message box, so the caption names
 * the file that was tried.
 */
#include "frmTextEditor.h"

#include "TextFile.h"
#include "platform/Platform.h"
#include "platform/qt/Cp1252.h"
#include "services/ValueConversion.h"

#include <ambrel/AmError.h>

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFontDatabase>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextDocument>

#include <optional>

namespace ambrel {

namespace {

const char* const ErrorTitle = "Text Editor Error";
// The designed size, 7215 by 5310 twips, at 15 twips a pixel.
constexpr QSize DesignedSize(481, 354);

// Shows a failed load or write, after the caption already names the file tried.
void reportFailure(const std::optional<AmError>& failure) {
    if (failure)
        currentPlatform().messageBox(failure->description(), ErrorTitle, MessageButtons::Ok);
}

// The text area's content with "\n" breaks and nothing else changed: the raw
// text keeps characters that toPlainText would rewrite (no-break spaces).
QString rawText(const QPlainTextEdit& edit) {
    QString text = edit.document()->toRawText();
    // Qt's raw text separates blocks with U+2029; each becomes one "\n", which ToFileBreaks then
    // turns into the file's line end.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

// A window title shows "[*]" only when written twice.
QString literalTitle(QString title) {
    return title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

} // namespace

frmTextEditor::frmTextEditor(QWidget* parent)
    : QMainWindow(parent)
    , RichTextBox1(new QPlainTextEdit(this))
    , lineEnd_("\r\n") {
    setObjectName("frmTextEditor");
    resize(DesignedSize);

    RichTextBox1->setObjectName("RichTextBox1");
    RichTextBox1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Report files are read by column: keep lines whole and scroll instead.
    RichTextBox1->setLineWrapMode(QPlainTextEdit::NoWrap);
    setCentralWidget(RichTextBox1);

    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->setObjectName("mnuFile");
    addMenuItem(file, "mnuFileNew", tr("&New"), {}, &frmTextEditor::New);
    addMenuItem(file, "mnuFileOpen", tr("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O),
                &frmTextEditor::Open);
    file->addSeparator();
    addMenuItem(file, "mnuFileSave", tr("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S),
                &frmTextEditor::Save);
    addMenuItem(file, "mnuFileSaveAs", tr("Save &As"), {}, &frmTextEditor::SaveAs);
    file->addSeparator();
    addMenuItem(file, "mnuFileExit", tr("E&xit"), {}, &frmTextEditor::Exit);

    UpdateCaption();
}

QAction* frmTextEditor::addMenuItem(QMenu* menu, const char* name, const QString& caption,
                                    const QKeySequence& shortcut,
                                    void (frmTextEditor::*operation)()) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    // The triggered flag is dropped, and the lambda calls the chosen member through its pointer.
    connect(action, &QAction::triggered, this, [this, operation] { (this->*operation)(); });
    return action;
}

void frmTextEditor::UpdateCaption() {
    QString caption = QStringLiteral("Text Editor");
    if (!FileName.empty())
        caption += QStringLiteral(" - ") + toQString(FileName);
    setWindowTitle(literalTitle(caption));
}

void frmTextEditor::ShowInit(const Variant& optFileName, const Variant& optModal) {
    // A missing name only clears the window; an empty name or a failed load also returns without
    // showing it.
    if (optFileName.isMissing()) {
        New();
        return;
    }
    FileName = ToText(optFileName);
    dialogFileName_ = FileName;
    if (FileName.empty())
        return;
    const std::optional<AmError> failure = loadFile(FileName);
    UpdateCaption();
    if (failure) {
        reportFailure(failure);
        return;
    }

    centreOnOwner();
    // ToInt16 must give exactly 1: 1, "1" or " 1.4 " show the window modal, while True (-1), a
    // missing value or an unreadable text show it modeless.
    if (ToInt16(optModal) == std::int16_t{1}) {
        showModal();
        return;
    }
    // A modeless viewer belongs to the user from here on: it goes when closed.
    setAttribute(Qt::WA_DeleteOnClose);
    show();
    RichTextBox1->viewport()->update();
}

void frmTextEditor::showModal() {
    // The local event loop keeps ShowInit from returning until closeEvent emits closed.
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(this, &frmTextEditor::closed, &loop, &QEventLoop::quit);
    show();
    RichTextBox1->viewport()->update();
    loop.exec();
}

void frmTextEditor::centreOnOwner() {
    const QWidget* owner = QApplication::activeWindow();
    QRect area;
    // The active window is the caller's. Without one, or when it is this window, the primary
    // screen's free area is used.
    if (owner && owner != this)
        area = owner->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid())
        move(area.center() - rect().center());
}

void frmTextEditor::closeEvent(QCloseEvent* event) {
    event->accept();
    emit closed();
}

void frmTextEditor::New() {
    RichTextBox1->clear();
    FileName.clear();
    dialogFileName_.clear();
    // Reset so new text is saved with CR LF and not with the last file's break.
    lineEnd_ = "\r\n";
    UpdateCaption();
}

void frmTextEditor::Open() {
    const std::string chosen = askFileName(false);
    if (chosen.empty())
        return;
    // Set before loading so the caption names the file even when the load fails; the text and
    // lineEnd_ then keep their old values.
    FileName = chosen;
    const std::optional<AmError> failure = loadFile(FileName);
    UpdateCaption();
    reportFailure(failure);
}

void frmTextEditor::Save() {
    // Save reuses the dialog's name without asking. With no name yet, WriteTextFile refuses it and
    // the failure is shown.
    FileName = dialogFileName_;
    const std::optional<AmError> failure = saveFile(FileName);
    UpdateCaption();
    reportFailure(failure);
}

void frmTextEditor::SaveAs() {
    const std::string chosen = askFileName(true);
    if (chosen.empty())
        return;
    FileName = chosen;
    const std::optional<AmError> failure = saveFile(FileName);
    UpdateCaption();
    reportFailure(failure);
}

void frmTextEditor::Exit() {
    close();
}

std::string frmTextEditor::askFileName(bool forSave) {
    FileDialogRequest request;
    request.kind = forSave ? FileDialogKind::Save : FileDialogKind::Open;
    // The dialog starts at the current name, and only its first chosen entry is used.
    request.fileName = dialogFileName_;
    const auto chosen = currentPlatform().fileDialog(request);
    // A cancelled dialog leaves the viewer's name as it was.
    if (!chosen || chosen->empty() || chosen->front().empty())
        return {};
    dialogFileName_ = chosen->front();
    return dialogFileName_;
}

std::optional<AmError> frmTextEditor::loadFile(const std::string& name) {
    try {
        const std::string bytes = ReadTextFile(name);
        RichTextBox1->setPlainText(toQString(ToEditorBreaks(bytes)));
        // Taken from the raw bytes, since ToEditorBreaks has already removed the CRs.
        lineEnd_ = LineEndOf(bytes);
        return std::nullopt;
    } catch (const AmError& failure) {
        return failure;
    }
}

std::optional<AmError> frmTextEditor::saveFile(const std::string& name) {
    try {
        WriteTextFile(name, ToFileBreaks(fromQString(rawText(*RichTextBox1)), lineEnd_));
        return std::nullopt;
    } catch (const AmError& failure) {
        return failure;
    }
}

} // namespace ambrel
