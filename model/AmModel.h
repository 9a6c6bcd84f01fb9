#pragma once

#include "AmModelField.h"
#include "AmModelMarker.h"

#include <ambrel/Variant.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ambrel {

// One import model: the parameters a host needs to run an import, and the
// lists of markers and fields. Fields and Markers hand out the stored object
// itself (shared, so a holder keeps it alive after the list drops it); AddField
// and AddMarker store copies. The model checks nothing: it stores what it is given.
class AmModel {
public:
    static constexpr std::int16_t ParameterPropertyCount = 14;

    std::string SourceFile;
    std::string DestTable;
    std::string DestDBFile;
    std::string DestDBConnect;
    bool Append = false;
    std::string Where;
    std::string ModelDescription;
    bool ShowWarnings = true;
    std::string ModelFile;
    std::string LogFile;
    std::string ImportType = "F";
    std::string Delimiter_FR;
    std::string DelimTextQual_FR;
    std::int16_t YY1900Cutoff = 30;

    // Entries 0..FieldCount-1 of the field list are in use; callers empty the
    // list by setting the count to 0 and adding the fields again.
    std::int16_t FieldCount = 0;
    std::int16_t MarkerCount = 0;
    bool IsDirty = false;

    AmModel();
    AmModel(const AmModel&) = delete;
    AmModel& operator=(const AmModel&) = delete;

    void LoadModelParameterDefaults();
    // Sets a parameter by its parameter property index. Throws AmError when the
    // value cannot be converted (the parameter keeps its value); another index
    // does nothing. Does not touch IsDirty.
    void ParameterPropertyLet(std::int16_t propertyindex, const Variant& value);
    // The parameter by index, as the host reads it; an empty text outside 0..13.
    Variant ParameterPropertyGet(std::int16_t propertyindex) const;

    std::string Append_FR() const;
    void Append_FR(const std::string& yn);
    std::string ShowWarnings_FR() const;
    void ShowWarnings_FR(const std::string& yn);
    std::string ImportType_FR() const;
    void ImportType_FR(const std::string& itype);

    void CopyFrom(const AmModel& mdl);

    // The field at i, or the blank field for an index out of range.
    std::shared_ptr<AmModelField> Fields(int i) const;
    // Stores a copy; returns its index. Throws AmError (TooManyEntries) when the
    // list already holds 32767 fields.
    std::int16_t AddField(const AmModelField& fld);
    bool DeleteField(int i);

    std::shared_ptr<AmModelMarker> Markers(int i) const;
    std::int16_t AddMarker(const AmModelMarker& mrk);
    bool DeleteMarker(int i);

    // The source file list built from SourceFile: the first name, then the next.
    std::string SourceFileFirst();
    std::string SourceFileNext();

private:
    std::string SourceFileListStep(const std::string& text);

    std::vector<std::shared_ptr<AmModelField>> fields_;
    std::vector<std::shared_ptr<AmModelMarker>> markers_;
    std::shared_ptr<AmModelField> blankField_;
    std::shared_ptr<AmModelMarker> blankMarker_;

    std::vector<std::string> sourceFiles_;
    std::int32_t sourceFilePosition_ = 0;
};

} // namespace ambrel
