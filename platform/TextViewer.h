#pragma once

#include <ambrel/Variant.h>

#include <string>

namespace ambrel {

// The text viewer window frmTextEditor as the host commands use it.
class TextViewer {
public:
    virtual ~TextViewer() = default;
    // optFileName: the file to show (missing: only cleared, not shown);
    // optModal: 1 modal, 0 or missing modeless.
    virtual void ShowInit(const Variant& optFileName, const Variant& optModal) = 0;
    virtual std::string FileName() const = 0;
};

} // namespace ambrel
