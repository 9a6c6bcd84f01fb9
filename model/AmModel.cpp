/*
 * Keeps one import model: its parameters, read and set by number through the ParameterProperties
 * table, and its field and marker lists. Each list is a vector of shared pointers paired with a
 * public count that the helpers below keep in step, storing copies on add and answering any unused
 * index with a shared blank object. SourceFileFirst expands SourceFile into matching file paths,
 * and each SourceFileNext then steps one place along that list.
 */
#include "AmModel.h"

#include "ModelProperties.h"
#include "SourceFileItems.h"
#include "services/FileMatch.h"
#include "services/ValueConversion.h"
#include "services/basAm.h"

#include <ambrel/AmError.h>

#include <algorithm>
#include <limits>

namespace ambrel {

namespace {

// The largest int16_t, 32767, so count + 1 after an append still fits the count.
constexpr std::size_t MaxEntries = std::numeric_limits<std::int16_t>::max();

// Keeps entries 0..count-1, adds room for one more at index count, and stores
// a copy of item there. Entries beyond count (dropped by a caller that lowered
// the count) are released.
template <typename T>
std::int16_t appendCopy(std::vector<std::shared_ptr<T>>& list, std::int16_t& count, const T& item) {
    // A negative count counts as 0. Example: count 2 with five stored entries resizes to 2, pushes
    // the copy at index 2, sets count 3 and returns 2.
    const auto used = static_cast<std::size_t>(std::max<std::int16_t>(count, 0));
    if (used >= MaxEntries)
        throw AmError(ErrorNumber::TooManyEntries,
                      "A model holds at most 32767 entries of a kind.");
    auto copy = std::make_shared<T>();
    copy->CopyFrom(item);
    list.resize(used);
    list.push_back(std::move(copy));
    count = static_cast<std::int16_t>(used + 1);
    return static_cast<std::int16_t>(used);
}

// The final resize also drops entries beyond the new count. Example: count 3 with five stored,
// erasing 1 keeps old entries 0 and 2, count 2. An index outside the in-use entries returns false
// and changes nothing.
template <typename T>
bool eraseAt(std::vector<std::shared_ptr<T>>& list, std::int16_t& count, int i) {
    if (i < 0 || i >= count || static_cast<std::size_t>(i) >= list.size())
        return false;
    list.erase(list.begin() + i);
    --count;
    list.resize(static_cast<std::size_t>(count));
    return true;
}

// A negative index, one at or past count, or a null slot yields the blank object, so callers never
// receive null.
template <typename T>
std::shared_ptr<T> entryOrBlank(const std::vector<std::shared_ptr<T>>& list, std::int16_t count,
                                int i, const std::shared_ptr<T>& blank) {
    if (i < 0 || i >= count || static_cast<std::size_t>(i) >= list.size() || !list[i])
        return blank;
    return list[static_cast<std::size_t>(i)];
}

} // namespace

AmModel::AmModel()
    : blankField_(std::make_shared<AmModelField>())
    , blankMarker_(std::make_shared<AmModelMarker>()) {
    LoadModelParameterDefaults();
}

// Resets all 14 parameters and IsDirty; the field and marker lists are left as they are.
void AmModel::LoadModelParameterDefaults() {
    SourceFile.clear();
    DestTable.clear();
    DestDBFile.clear();
    DestDBConnect.clear();
    Append = false;
    Where.clear();
    ModelDescription.clear();
    ShowWarnings = true;
    ModelFile.clear();
    LogFile.clear();
    ImportType = 'F';
    Delimiter_FR.clear();
    DelimTextQual_FR.clear();
    YY1900Cutoff = 30;
    IsDirty = false;
}

void AmModel::ParameterPropertyLet(std::int16_t propertyindex, const Variant& value) {
    const auto* property = propertyAt(ParameterProperties, propertyindex);
    if (property && !setPropertyValue(*this, *property, value))
        throw AmError(ErrorNumber::TypeMismatch, "Type mismatch");
}

Variant AmModel::ParameterPropertyGet(std::int16_t propertyindex) const {
    const auto* property = propertyAt(ParameterProperties, propertyindex);
    return property ? propertyValue(*this, *property) : Variant::text({});
}

std::string AmModel::Append_FR() const {
    return BoolToYesNo(Append);
}

void AmModel::Append_FR(const std::string& yn) {
    Append = YesNoToBool(yn);
}

std::string AmModel::ShowWarnings_FR() const {
    return BoolToYesNo(ShowWarnings);
}

void AmModel::ShowWarnings_FR(const std::string& yn) {
    ShowWarnings = YesNoToBool(yn);
}

std::string AmModel::ImportType_FR() const {
    return ImportType == "D" ? "Delimited" : "Fixed";
}

void AmModel::ImportType_FR(const std::string& itype) {
    ImportType = firstUpper(itype) == 'D' ? 'D' : 'F';
}

void AmModel::CopyFrom(const AmModel& mdl) {
    if (this == &mdl)
        return;
    // Parameters go through the host's by-index setter, so a rejected value throws AmError with
    // the copy only partly done; IsDirty is copied after, since that setter never changes it.
    for (std::int16_t i = 0; i < ParameterPropertyCount; ++i)
        ParameterPropertyLet(i, mdl.ParameterPropertyGet(i));
    IsDirty = mdl.IsDirty;

    // With the count at 0, the first AddMarker cuts this model's old list to nothing before
    // storing its copy.
    MarkerCount = 0;
    for (std::int16_t i = 0; i < mdl.MarkerCount; ++i)
        AddMarker(*mdl.Markers(i));
    FieldCount = 0;
    for (std::int16_t i = 0; i < mdl.FieldCount; ++i)
        AddField(*mdl.Fields(i));
}

std::shared_ptr<AmModelField> AmModel::Fields(int i) const {
    return entryOrBlank(fields_, FieldCount, i, blankField_);
}

std::int16_t AmModel::AddField(const AmModelField& fld) {
    return appendCopy(fields_, FieldCount, fld);
}

bool AmModel::DeleteField(int i) {
    return eraseAt(fields_, FieldCount, i);
}

std::shared_ptr<AmModelMarker> AmModel::Markers(int i) const {
    return entryOrBlank(markers_, MarkerCount, i, blankMarker_);
}

std::int16_t AmModel::AddMarker(const AmModelMarker& mrk) {
    return appendCopy(markers_, MarkerCount, mrk);
}

bool AmModel::DeleteMarker(int i) {
    return eraseAt(markers_, MarkerCount, i);
}

std::string AmModel::SourceFileFirst() {
    return SourceFileListStep(SourceFile);
}

std::string AmModel::SourceFileNext() {
    return SourceFileListStep({});
}

// A non-empty text rebuilds the list and returns its first entry; an empty text advances one
// place, capped at the int32 maximum so the counter cannot overflow.
std::string AmModel::SourceFileListStep(const std::string& text) {
    try {
        if (!text.empty()) {
            sourceFiles_.clear();
            sourceFilePosition_ = 0;
            for (const std::string& item : SourceFileItems(text)) {
                const std::string folder = FolderOfName(item);
                for (const std::string& name : MatchingFiles(item)) {
                    std::string entry = folder + name;
                    // Paths already listed are skipped, so overlapping items give each file once,
                    // in first-seen order.
                    if (std::find(sourceFiles_.begin(), sourceFiles_.end(), entry) ==
                        sourceFiles_.end())
                        sourceFiles_.push_back(std::move(entry));
                }
            }
        } else {
            if (sourceFilePosition_ < std::numeric_limits<std::int32_t>::max())
                ++sourceFilePosition_;
        }
    } catch (const std::exception&) {
        // What was listed so far stays; this call gives an empty text.
        return {};
    }
    if (sourceFilePosition_ >= 0 &&
        static_cast<std::size_t>(sourceFilePosition_) < sourceFiles_.size())
        return sourceFiles_[static_cast<std::size_t>(sourceFilePosition_)];
    return {};
}

} // namespace ambrel
