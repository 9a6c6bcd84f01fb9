/*
 * Writes a model as version 5 text and reads it back. Each line holds one item "id,value": a
 * Boolean as #TRUE# or #FALSE#, an integer in decimal, or a text in double quotes with its quotes
 * doubled, which may run over several lines. Items with a negative id are separators that open the
 * parameter, marker and field blocks or close the model. The non-negative ids inside a block are
 * property indexes passed to the model's index getters and setters. Loading moves from block to
 * block by the separator id that each block ends on.
 */
#include "ModelFile5.h"

#include "model/AmModel.h"
#include "platform/Platform.h"
#include "services/ProcessSettings.h"
#include "services/ValueConversion.h"
#include "services/basAm.h"

#include <ambrel/AmError.h>

#include <fmt/format.h>

#include <algorithm>

namespace ambrel {

namespace {

// Lines are written with CR LF, and ReadModel5Item joins the lines of a text with it again, so a
// text holding line breaks reads back as written.
constexpr const char* CrLf = "\r\n";
constexpr const char* WriterVersion = "Designer v5.0.0";

// Block separators: their ids open a block, and the value names it.
constexpr std::int16_t ParameterBlock = -2;
constexpr std::int16_t MarkerBlock = -3;
constexpr std::int16_t FieldBlock = -4;
constexpr std::int16_t EndOfModel = -9999;
constexpr const char* ParameterSeparator = "===========PARAMETERS==============================";
constexpr const char* MarkerSeparator = "===========MARKER================================";
constexpr const char* FieldSeparator = "===========FIELD=================================";
constexpr const char* EndSeparator = "===========END===================================";

// Example: a"b is written as "a""b", which undoubleQuotes turns back into a"b.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        out += c;
        if (c == '"')
            out += '"';
    }
    return out + '"';
}

std::string itemValue(const Variant& value) {
    if (value.isBoolean())
        return value.asBoolean() ? "#TRUE#" : "#FALSE#";
    if (value.isInteger())
        return std::to_string(value.asInteger());
    return quoted(value.asText());
}

void appendItem(std::string& out, std::int16_t id, const Variant& value) {
    out += std::to_string(id) + ',' + itemValue(value) + CrLf;
}

// The separator item comes first, then one item for each index from 0 to count - 1, in order.
template <typename Getter>
void appendBlock(std::string& out, std::int16_t separatorId, const char* separator,
                 std::int16_t count, Getter get) {
    appendItem(out, separatorId, Variant::text(separator));
    for (std::int16_t i = 0; i < count; ++i)
        appendItem(out, i, get(i));
}

// Zero-padded year, month and day, a space, then hours and minutes, all taken from the platform
// clock.
std::string saveTime() {
    const LocalDateTime t = currentPlatform().now();
    return fmt::format("{:04}{:02}{:02} {:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute);
}

// Every pair of adjacent quotes becomes one, scanning from the left.
std::string undoubleQuotes(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        // Skipping the second quote of a pair keeps it from pairing again, so three quotes in a
        // row yield two.
        if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"')
            ++i;
    }
    return out;
}

// Reads the items of one block and applies each, until an item with a
// negative id (the next separator) has been applied; that id is returned.
// A value the target cannot convert leaves its property as it was. Nothing
// when the file ends inside the block.
template <typename Apply> std::optional<std::int16_t> readBlock(ModelFileLines& file, Apply apply) {
    while (!file.atEnd()) {
        const std::optional<Model5Item> item = ReadModel5Item(file);
        if (!item)
            continue;
        try {
            apply(item->id, Variant::text(item->value));
        } catch (const AmError&) {
        }
        // The separator item has already gone to apply before this return, with its negative id.
        // An AmError from apply is dropped so the rest of the block is still read.
        if (item->id < 0)
            return item->id;
    }
    return std::nullopt;
}

} // namespace

// Reads only the first line and rewinds both before and after, so the caller reads the file again
// from its first byte. Only spaces are trimmed from that line.
int GetModelFileVersion(ModelFileLines& file) {
    file.rewind();
    const std::string line = file.readLine();
    file.rewind();
    const auto first = line.find_first_not_of(' ');
    const std::string trimmed = first == std::string::npos
                                    ? std::string()
                                    : line.substr(first, line.find_last_not_of(' ') - first + 1);
    if (trimmed == Model4Header)
        return 4;
    if (trimmed == Model5Header)
        return 5;
    return 0;
}

std::string Model5Text(const AmModel& model) {
    const ProcessSettings& settings = processSettings();
    std::string out = std::string(Model5Header) + CrLf;
    appendItem(out, 1, Variant::text(saveTime()));
    appendItem(out, 2, Variant::text(WriterVersion));
    appendItem(out, 3, Variant::text(settings.softwareName));
    appendItem(out, 4, Variant::text(settings.softwareKey));
    appendBlock(out, ParameterBlock, ParameterSeparator, AmModel::ParameterPropertyCount,
                [&](std::int16_t i) { return model.ParameterPropertyGet(i); });
    for (std::int16_t m = 0; m < model.MarkerCount; ++m) {
        const auto marker = model.Markers(m);
        appendBlock(out, MarkerBlock, MarkerSeparator, AmModelMarker::PropertyCount,
                    [&](std::int16_t i) { return marker->MarkerPropertyGet(i); });
    }
    for (std::int16_t f = 0; f < model.FieldCount; ++f) {
        const auto field = model.Fields(f);
        appendBlock(out, FieldBlock, FieldSeparator, AmModelField::PropertyCount,
                    [&](std::int16_t i) { return field->FieldPropertyGet(i); });
    }
    appendItem(out, EndOfModel, Variant::text(EndSeparator));
    return out;
}

std::string SaveModel5File(const AmModel& model, const std::string& name, const WriteCall& write) {
    try {
        WriteFileSafely(name, Model5Text(model), write);
        return name;
    } catch (const FileOpenError& e) {
        currentPlatform().messageBox("Error while saving to file '" + name +
                                         "': " + e.code().message(),
                                     "Ambrel", MessageButtons::Ok);
    } catch (...) {
        ReportError("AmModel.SaveModel5File");
    }
    return {};
}

std::optional<Model5Item> ReadModel5Item(ModelFileLines& file) {
    const std::string line = file.readLine();
    const auto comma = line.find(',');
    if (comma == std::string::npos)
        return std::nullopt;
    const std::optional<std::int16_t> id = ToInt16(Variant::text(line.substr(0, comma)));
    if (!id)
        return std::nullopt;
    std::string value = line.substr(comma + 1);
    // An unquoted value, such as a number or #TRUE#, comes back as it stands, without undoubling.
    if (value.empty() || value.front() != '"')
        return Model5Item{*id, std::move(value)};

    value.erase(0, 1);
    auto quotes = std::count(value.begin(), value.end(), '"');
    bool closed = true;
    // Once the opening quote is dropped, a closed text holds an odd count of quotes: its doubled
    // pairs plus the closing one, so an even count means the text goes on. Example: say ""hi"" has
    // 4 quotes, so the next line there" is joined and the count reaches 5. The last character is
    // then dropped, giving say "hi", CR LF, there.
    while (quotes % 2 == 0) {
        // A file that ends inside a text keeps what was read of it.
        if (file.atEnd()) {
            closed = false;
            break;
        }
        const std::string next = file.readLine();
        quotes += std::count(next.begin(), next.end(), '"');
        value += CrLf + next;
    }
    if (closed)
        value.pop_back();
    return Model5Item{*id, undoubleQuotes(value)};
}

bool LoadModel5File(AmModel& model, ModelFileLines& file) {
    // The header must match exactly, without the space trimming that GetModelFileVersion does.
    if (file.atEnd() || file.readLine() != Model5Header)
        return false;

    // One marker and one field carry over from block to block: a block sets
    // only the properties it lists.
    std::optional<AmModelMarker> marker;
    std::optional<AmModelField> field;
    // Starting at 0 sends the loop to the default branch, which reads the stamp items (ids 1 to 4)
    // one by one until the first negative id takes over; Model5Text writes that id as
    // ParameterBlock.
    std::optional<std::int16_t> current = 0;
    // The loop stops once current is empty: either a block ran into the end of the file, or the
    // default branch found no more lines.
    while (current) {
        switch (*current) {
        case ParameterBlock:
            current = readBlock(file, [&](std::int16_t id, const Variant& value) {
                model.ParameterPropertyLet(id, value);
            });
            break;
        case MarkerBlock:
            if (!marker)
                marker.emplace();
            current = readBlock(file, [&](std::int16_t id, const Variant& value) {
                marker->MarkerPropertyLet(id, value);
            });
            // Also a block that the end of the file cut short keeps its marker.
            model.AddMarker(*marker);
            break;
        case FieldBlock:
            if (!field)
                field.emplace();
            current = readBlock(file, [&](std::int16_t id, const Variant& value) {
                field->FieldPropertyLet(id, value);
            });
            model.AddField(*field);
            break;
        // EndOfModel lands here too, as do unknown ids. A line that ReadModel5Item rejects leaves
        // current as it was, so the next line is tried.
        default:
            // The stamp items before the first block: only their ids matter.
            if (file.atEnd()) {
                current.reset();
            } else if (const auto item = ReadModel5Item(file)) {
                current = item->id;
            }
            break;
        }
    }
    return true;
}

} // namespace ambrel
