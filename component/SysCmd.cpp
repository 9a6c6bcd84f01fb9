#include <ambrel/Ambrel.h>

#include "platform/Platform.h"
#include "services/ProcessSettings.h"
#include "services/ValueConversion.h"
#include "services/basAm.h"

#include <memory>
#include <string>

namespace ambrel {

namespace {

// Opens a new text viewer on the file and gives back the name it holds when
// ShowInit returns: the name given for a modeless viewer, the name current at
// closing for a modal one. A modeless window outlives the handle.
Variant viewTextFile(const Variant& fileName, const Variant& modal) {
    std::unique_ptr<TextViewer> viewer = currentPlatform().createTextViewer();
    if (!viewer)
        return {};
    viewer->ShowInit(fileName, modal);
    return Variant::text(viewer->FileName());
}

Variant runCommand(const std::string& cmd, const Variant& arg1, const Variant& arg2) {
    if (cmd == "FormCaption")
        return Variant::text(processSettings().softwareName);
    if (cmd == "HelpContents") {
        ShowHelpContents();
        return {};
    }
    if (cmd == "ComDlg_FileOpenDB")
        return Variant::text(OpenDatabaseDialog());
    if (cmd == "ComDlg_FileOpen")
        return Variant::text(OpenFileDialog(ToText(arg1)));
    if (cmd == "ComDlg_FileOpenModel")
        return Variant::text(OpenModelDialog());
    if (cmd == "ComDlg_FileSaveModel")
        return Variant::text(SaveModelDialog(ToText(arg1)));
    if (cmd == "ViewTextFile")
        return viewTextFile(arg1, arg2);
    if (cmd == "ComDlg_FileOpenMulti")
        return Variant::text(OpenFilesDialog(ToText(arg1)));
    return {};
}

} // namespace

// Command names match exactly and case-sensitively; Arg3 and Arg4 belong to
// the interface but no command uses them. A failing command answers with an
// empty variant: no failure ever reaches the host from here.
Variant Ambrel::SysCmd(const Variant& Cmd, const Variant& Arg1, const Variant& Arg2,
                       const Variant& /*Arg3*/, const Variant& /*Arg4*/) {
    try {
        return runCommand(ToText(Cmd), Arg1, Arg2);
    } catch (...) {
        return {};
    }
}

} // namespace ambrel
