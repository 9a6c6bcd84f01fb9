/*
 * Opens a model file for an import run. It checks that the path exists and is not a folder, reads
 * the version from the file's lines, and hands them to the version 4 or 5 loader. Every failure
 * becomes an AmError with ImportFailed and a message naming the file. The model returned remembers
 * the path as given and is marked as not dirty.
 */
#include "import/ModelLoading.h"

#include "model/AmModel.h"
#include "model/files/ModelFile4.h"
#include "model/files/ModelFile5.h"
#include "model/files/ModelFileLines.h"

#include <ambrel/AmError.h>

#include <filesystem>
#include <system_error>

namespace ambrel::import {

namespace {

[[noreturn]] void modelFileError(const std::string& message) {
    throw AmError(ErrorNumber::ImportFailed, message);
}

} // namespace

std::unique_ptr<AmModel> loadModelForImport(const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    // A failing status call is reported as not found, the same as a missing path.
    if (ec || !fs::exists(status))
        modelFileError("Model file '" + file + "' not found.");
    if (fs::is_directory(status))
        modelFileError("Model file '" + file + "' is a folder, not a file.");
    auto model = std::make_unique<AmModel>();
    bool read = false;
    try {
        ModelFileLines lines = ModelFileLines::open(file);
        switch (GetModelFileVersion(lines)) {
        case 4:
            read = LoadModel4File(*model, lines);
            break;
        case 5:
            read = LoadModel5File(*model, lines);
            break;
        default:
            break;
        }
    } catch (const std::system_error& e) {
        modelFileError("Cannot read model file '" + file + "': " + e.code().message());
    } catch (const std::exception&) {
        read = false;
    }
    if (!read)
        modelFileError("File '" + file + "' is not an Ambrel model.");
    model->ModelFile = file;
    model->IsDirty = false;
    return model;
}

} // namespace ambrel::import
