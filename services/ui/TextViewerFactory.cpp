/*
 * Wraps a frmTextEditor in the TextViewer port. The QPointer turns null when the window deletes
 * itself after a modeless close, so the handle keeps the name the window had when ShowInit
 * returned and answers FileName from it.
 */
#include "TextViewerFactory.h"

#include "frmTextEditor.h"

#include <QPointer>

namespace ambrel {

namespace {

class TextViewerHandle : public TextViewer {
public:
    ~TextViewerHandle() override {
        // A modeless window still shown deletes itself when the user closes it.
        if (window_ && !window_->isVisible())
            delete window_;
    }

    void ShowInit(const Variant& optFileName, const Variant& optModal) override {
        if (!window_)
            return;
        window_->ShowInit(optFileName, optModal);
        if (window_)
            fileNameAtReturn_ = window_->FileName;
    }

    std::string FileName() const override {
        return window_ ? window_->FileName : fileNameAtReturn_;
    }

private:
    QPointer<frmTextEditor> window_ = new frmTextEditor;
    std::string fileNameAtReturn_;
};

} // namespace

std::unique_ptr<TextViewer> createTextViewer() {
    return std::make_unique<TextViewerHandle>();
}

} // namespace ambrel
