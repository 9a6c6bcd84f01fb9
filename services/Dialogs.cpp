#include "basAm.h"

#include "platform/Platform.h"

#include <exception>
#include <filesystem>
#include <system_error>

namespace ambrel {

namespace {

constexpr const char* AnyFileFilter = "All Files (*.*)|*.*|Text Files (*.txt)|*.txt";
constexpr const char* ModelFilter =
    "Ambrel Models (*.amm)|*.amm|Text Files (*.txt)|*.txt|All Files (*.*)|*.*";
constexpr const char* DatabaseFilter = "Access Databases (*.mdb)|*.mdb|All Files (*.*)|*.*";

// The dialogs open in the current directory; when it cannot be told, the
// dialog picks its own.
std::optional<std::string> currentFolder() {
    std::error_code ec;
    const auto folder = std::filesystem::current_path(ec);
    if (ec)
        return std::nullopt;
    return folder.string();
}

// The chosen files, or nothing when the user cancelled or the dialog failed.
std::vector<std::string> runDialog(const FileDialogRequest& request) {
    try {
        return currentPlatform().fileDialog(request).value_or(std::vector<std::string>{});
    } catch (const std::exception&) {
        return {};
    }
}

std::string runSingleFileDialog(const FileDialogRequest& request) {
    const std::vector<std::string> chosen = runDialog(request);
    return chosen.empty() ? std::string() : chosen.front();
}

std::string openDialog(const std::string& title, const char* filter,
                       FileDialogOptions extraOptions) {
    FileDialogRequest request;
    request.kind = FileDialogKind::Open;
    request.title = title;
    request.filter = filter;
    request.initialFolder = currentFolder();
    request.options = extraOptions;
    request.options.hideReadOnly = true;
    return runSingleFileDialog(request);
}

std::string fileNameOf(const std::string& path) {
    const auto cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

} // namespace

std::string OpenFileDialog(const std::string& title) {
    return openDialog(title, AnyFileFilter, {});
}

std::string OpenModelDialog() {
    return openDialog("Select Model to Load", ModelFilter, {.fileMustExist = true});
}

std::string OpenDatabaseDialog() {
    return openDialog("Select Database File", DatabaseFilter, {});
}

std::string SaveModelDialog(const std::string& proposedName) {
    FileDialogRequest request;
    request.kind = FileDialogKind::Save;
    request.title = "Save Model";
    request.filter = ModelFilter;
    request.initialFolder = currentFolder();
    request.fileName = proposedName;
    // The dialog asks before the save replaces an existing file.
    request.options.hideReadOnly = true;
    std::string chosen = runSingleFileDialog(request);
    // A dot anywhere, also in a folder name, counts as an extension.
    if (!chosen.empty() && chosen.find('.') == std::string::npos)
        chosen += ".amm";
    return chosen;
}

std::string OpenFilesDialog(const std::string& title) {
    FileDialogRequest request;
    request.kind = FileDialogKind::Open;
    request.title = title;
    request.filter = AnyFileFilter;
    request.options = {
        .hideReadOnly = true, .allowMultiSelect = true, .explorerStyle = true, .longNames = true};
    const std::vector<std::string> chosen = runDialog(request);
    if (chosen.size() <= 1)
        return chosen.empty() ? std::string() : chosen.front();
    // The source file list form: only the first name carries the folder.
    std::string list = '"' + chosen.front() + '"';
    for (std::size_t i = 1; i < chosen.size(); ++i)
        list += " \"" + fileNameOf(chosen[i]) + '"';
    return list;
}

} // namespace ambrel
