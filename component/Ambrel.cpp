/*
 * Builds the component around one AmModel held in model_, runs Initialize, and serves the
 * parameter properties and the index-based reading of fields and markers. Getters read model
 * fields directly; every setter goes through setParameter, which writes and sets IsDirty only when
 * the value really changes, so IsDirtyCheck prompts only after real edits. The constructor records
 * the current folder and the destructor returns to it, because Initialize and model loading change
 * the process's current folder. Initialize fills process-wide settings and throws when its default
 * path cannot be entered.
 */
#include <ambrel/Ambrel.h>

#include "model/AmModel.h"
#include "services/FileMatch.h"
#include "services/ProcessSettings.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace ambrel {

namespace {

// A property setter stores a changed value and marks the model dirty.
template <typename T> void setParameter(AmModel& model, T& member, const T& value) {
    // Comparing first means that setting ModelFile to its present name leaves a clean model clean.
    if (member == value)
        return;
    member = value;
    model.IsDirty = true;
}

} // namespace

// model_ exists from construction on, so every getter dereferences it without checking.
Ambrel::Ambrel()
    : model_(std::make_unique<AmModel>()) {
    // The error code keeps a failing current_path from throwing; startDirectory_ then stays empty
    // and the destructor does not restore anything.
    std::error_code ec;
    startDirectory_ = fs::current_path(ec).string();
}

Ambrel::~Ambrel() {
    // On this platform there is no drive to restore, only the directory.
    std::error_code ec;
    if (!startDirectory_.empty())
        fs::current_path(startDirectory_, ec);
}

void Ambrel::Initialize(const std::string& SoftwareKey, const std::string& SoftwareName,
                        const std::string& DefaultPath, const std::string& HelpFile) {
    ProcessSettings& settings = processSettings();
    // An empty key or name keeps the earlier process-wide value, whereas helpFile is always
    // overwritten, even with an empty text.
    if (!SoftwareKey.empty())
        settings.softwareKey = SoftwareKey;
    if (!SoftwareName.empty())
        settings.softwareName = SoftwareName;

    std::error_code ec;
    // An empty DefaultPath counts as not found rather than meaning the current folder; in both
    // failure cases PathNotFound is thrown after key and name are stored but before helpFile is.
    if (DefaultPath.empty())
        ec = std::make_error_code(std::errc::no_such_file_or_directory);
    else
        fs::current_path(NativePath(DefaultPath), ec);
    if (ec)
        throw AmError(ErrorNumber::PathNotFound, "Path not found: '" + DefaultPath + "'");

    settings.helpFile = HelpFile;
}

std::string Ambrel::LogFile() const {
    return model_->LogFile;
}
void Ambrel::LogFile(const std::string& v) {
    setParameter(*model_, model_->LogFile, v);
}
std::string Ambrel::ModelFile() const {
    return model_->ModelFile;
}
void Ambrel::ModelFile(const std::string& v) {
    setParameter(*model_, model_->ModelFile, v);
}
std::string Ambrel::ModelDescription() const {
    return model_->ModelDescription;
}
void Ambrel::ModelDescription(const std::string& v) {
    setParameter(*model_, model_->ModelDescription, v);
}
std::string Ambrel::SourceFile() const {
    return model_->SourceFile;
}
void Ambrel::SourceFile(const std::string& v) {
    setParameter(*model_, model_->SourceFile, v);
}
std::string Ambrel::DestDBConnect() const {
    return model_->DestDBConnect;
}
void Ambrel::DestDBConnect(const std::string& v) {
    setParameter(*model_, model_->DestDBConnect, v);
}
std::string Ambrel::DestDBFile() const {
    return model_->DestDBFile;
}
void Ambrel::DestDBFile(const std::string& v) {
    setParameter(*model_, model_->DestDBFile, v);
}
std::string Ambrel::DestTable() const {
    return model_->DestTable;
}
void Ambrel::DestTable(const std::string& v) {
    setParameter(*model_, model_->DestTable, v);
}
bool Ambrel::Append() const {
    return model_->Append;
}
void Ambrel::Append(bool v) {
    setParameter(*model_, model_->Append, v);
}
bool Ambrel::ShowWarnings() const {
    return model_->ShowWarnings;
}
void Ambrel::ShowWarnings(bool v) {
    setParameter(*model_, model_->ShowWarnings, v);
}
std::int16_t Ambrel::YY1900Cutoff() const {
    return model_->YY1900Cutoff;
}
void Ambrel::YY1900Cutoff(std::int16_t v) {
    setParameter(*model_, model_->YY1900Cutoff, v);
}

std::int16_t Ambrel::ParameterPropertyCount() const {
    return AmModel::ParameterPropertyCount;
}

Variant Ambrel::ParameterPropertyGet(std::int16_t propertyindex) const {
    return model_->ParameterPropertyGet(propertyindex);
}

std::int16_t Ambrel::MarkerCount() const {
    return model_->MarkerCount;
}

std::int16_t Ambrel::MarkerPropertyCount() const {
    return AmModelMarker::PropertyCount;
}

// MarkerNo picks the marker through AmModel::Markers, and that marker answers for propertyindex.
Variant Ambrel::MarkerPropertyGet(std::int16_t MarkerNo, std::int16_t propertyindex) const {
    return model_->Markers(MarkerNo)->MarkerPropertyGet(propertyindex);
}

std::int16_t Ambrel::FieldCount() const {
    return model_->FieldCount;
}

std::int16_t Ambrel::FieldPropertyCount() const {
    return AmModelField::PropertyCount;
}

Variant Ambrel::FieldPropertyGet(std::int16_t FieldNo, std::int16_t propertyindex) const {
    return model_->Fields(FieldNo)->FieldPropertyGet(propertyindex);
}

// Set to true by a successful LoadModel or NewModel.
bool Ambrel::IsModelLoaded() const {
    return isModelLoaded_;
}

} // namespace ambrel
