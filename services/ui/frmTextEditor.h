#pragma once

#include <ambrel/AmError.h>
#include <ambrel/Variant.h>

#include <QMainWindow>

#include <optional>
#include <string>

class QAction;
class QPlainTextEdit;

namespace ambrel {

// The text viewer window: a File menu and one plain text area in the system's
// fixed-pitch font. It shows, edits and saves one 8-bit text file.
class frmTextEditor : public QMainWindow {
    Q_OBJECT

public:
    explicit frmTextEditor(QWidget* parent = nullptr);

    // optFileName: the file to show (missing: only cleared, not shown);
    // optModal: 1 shows modal and returns when the window is closed, anything
    // else shows modeless and returns at once.
    void ShowInit(const Variant& optFileName, const Variant& optModal);
    void UpdateCaption();

    // The File menu.
    void New();
    void Open();
    void Save();
    void SaveAs();
    // Closes the window; unsaved changes are dropped without a question.
    void Exit();

    // The file the viewer holds; empty when it holds none.
    std::string FileName;

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* addMenuItem(QMenu* menu, const char* name, const QString& caption,
                         const QKeySequence& shortcut, void (frmTextEditor::*operation)());
    // Each gives the failure to report; the text area changes only on success.
    std::optional<AmError> loadFile(const std::string& name);
    std::optional<AmError> saveFile(const std::string& name);
    // Runs the open or save dialog on the current name; empty when cancelled.
    std::string askFileName(bool forSave);
    void showModal();
    void centreOnOwner();

    QPlainTextEdit* RichTextBox1;
    // The file dialog's own name, kept equal to FileName.
    std::string dialogFileName_;
    // The line end the file had, written back on save.
    std::string lineEnd_;
};

} // namespace ambrel
