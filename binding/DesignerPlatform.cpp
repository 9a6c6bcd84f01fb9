#include "platform/answers/AnsweringPlatform.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/QtPlatform.h"
#include "services/ui/TextViewerFactory.h"
#include "wizard/delimited/DelimitedWindowFactory.h"
#include "wizard/fixed/FixedWindowFactory.h"

namespace ambrel {

namespace {

// Installs the Qt platform with the component's windows while the library is
// loaded, behind the host's own answers to boxes and dialogs. No QApplication is made here: the
// platform uses the host's, or makes one when the first window or dialog is needed.
class DesignerPlatform {
public:
    DesignerPlatform() {
        // Each window library registers its factory here, one line each.
        platform_.setTextViewerFactory(createTextViewer);
        platform_.setFixedWindowFactory(createFixedWizardWindow);
        platform_.setDelimitedWindowFactory(createDelimitedWizardWindow);
        setCurrentPlatform(&answering_);
    }
    DesignerPlatform(const DesignerPlatform&) = delete;
    DesignerPlatform& operator=(const DesignerPlatform&) = delete;

private:
    QtPlatform platform_;
    AnsweringPlatform answering_{platform_, &QtApplication::displayAvailable};
};

// The platform stays for the whole life of the process and is never destroyed:
// a QApplication that it made for a host without one cannot be destroyed from
// a static destructor at exit, when Qt's own statics are already gone. The
// library is linked so that it is never unloaded under it.
const DesignerPlatform& designerPlatform = *new DesignerPlatform;

} // namespace

} // namespace ambrel
