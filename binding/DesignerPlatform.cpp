#include "platform/qt/QtPlatform.h"
#include "services/ui/TextViewerFactory.h"

namespace ambrel {

namespace {

// Installs the Qt platform with the component's windows while the library is
// loaded. No QApplication is made here: the platform uses the host's, or
// makes one when the first window or dialog is needed.
class DesignerPlatform {
public:
    DesignerPlatform() {
        // Each window library registers its factory here, one line each.
        platform_.setTextViewerFactory(createTextViewer);
        setCurrentPlatform(&platform_);
    }
    ~DesignerPlatform() { setCurrentPlatform(nullptr); }
    DesignerPlatform(const DesignerPlatform&) = delete;
    DesignerPlatform& operator=(const DesignerPlatform&) = delete;

private:
    QtPlatform platform_;
};

const DesignerPlatform designerPlatform;

} // namespace

} // namespace ambrel
