#include "ModelFile4.h"

#include "ModelFile5.h"

#include "model/FieldProperties.h"
#include "model/MarkerProperties.h"
#include "model/ModelProperties.h"
#include "platform/Platform.h"
#include "services/ErrorReport.h"
#include "services/LeadingNumber.h"
#include "services/ValueConversion.h"

#include <ambrel/AmError.h>

#include <cmath>
#include <exception>

namespace ambrel {

namespace {

constexpr const char* SupportedVersion = "4.0";

std::string trimLeadingSpaces(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first);
}

bool startsWith(const std::string& s, std::string_view prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

bool isSectionLine(const std::string& line) {
    return startsWith(trimLeadingSpaces(line), "[");
}

// A value that a strict conversion rejects ends the section reader at that
// line; the section is then read on from the next line as if it began there.
struct StrictConversionFailure {};

std::int16_t strictInt16(const std::string& value) {
    const std::optional<std::int16_t> number = ToInt16(Variant::text(value));
    if (!number)
        throw StrictConversionFailure{};
    return *number;
}

// The number the value starts with, 0 when there is none; it must still fit 16 bits.
std::int16_t leadingInt16(const std::string& value) {
    const double number = std::nearbyint(LeadingNumber(trimLeadingSpaces(value)));
    if (!(number >= -32768.0 && number <= 32767.0))
        throw StrictConversionFailure{};
    return static_cast<std::int16_t>(number);
}

// Sets the property a key names from the key's value.
template <typename Owner>
void applyValue(Owner& owner, const Property<Owner>& property, const std::string& value) {
    if (const auto* number = std::get_if<std::int16_t Owner::*>(&property.member))
        owner.*(*number) = property.v4Reading == V4Reading::LeadingNumber ? leadingInt16(value)
                                                                          : strictInt16(value);
    else
        setFriendlyText(owner, property, value);
}

// The entry of a section's table that key names, in a model that is delimited
// or not by what was read so far; nullptr for a key the section does not know.
template <typename Owner, std::size_t N>
const Property<Owner>* keyedProperty(const std::array<Property<Owner>, N>& table,
                                     const std::string& key, bool delimited) {
    for (const Property<Owner>& property : table) {
        if (property.v4Key.empty() || property.v4Key != key)
            continue;
        if ((property.v4Reading == V4Reading::FixedModels && delimited) ||
            (property.v4Reading == V4Reading::DelimitedModels && !delimited))
            continue;
        return &property;
    }
    return nullptr;
}

void message(const std::string& text) {
    currentPlatform().messageBox(text, "Ambrel", MessageButtons::Ok);
}

// Reads a section until the end of the file or a section line, restarting it
// after every strict conversion failure. Returns the last key read.
template <typename ReadOnce> std::string readSection(ReadOnce readOnce) {
    for (;;) {
        try {
            return readOnce();
        } catch (const StrictConversionFailure&) {
        }
    }
}

class Model4Reader {
public:
    Model4Reader(AmModel& model, ModelFileLines& file)
        : model_(model)
        , file_(file) {}

    // The header line and the lines before the first section; an empty text
    // when the file is rejected.
    std::string ReadModel4Header() {
        std::string line;
        std::string version;
        try {
            line = file_.readLine();
            if (trimSpaces(line) != Model4Header) {
                message("File is not a saved Ambrel model");
                return {};
            }
            line = file_.readLine();
            while (!file_.atEnd() && !isSectionLine(line)) {
                const std::string text = trimLeadingSpaces(line);
                const auto equals = text.find('=');
                if (startsWith(text, "Version") && equals != std::string::npos)
                    version = text.substr(equals + 1);
                line = file_.readLine();
            }
        } catch (...) {
            message("Error while loading model: " +
                    DescribeFailure(std::current_exception()).description);
            return {};
        }
        if (trimSpaces(version) != SupportedVersion) {
            message("The model version (" + version +
                    ") is not a valid Ambrel version, some functions might not be supported ");
        }
        return line;
    }

    std::string ReadModel4Parameters() {
        return readSection([this] {
            model_.LoadModelParameterDefaults();
            return readKeys([this](const KeyLine& line) { applyParameter(line); });
        });
    }

    std::string ReadModel4Markers() {
        return readSection([this] {
            AmModelMarker marker;
            bool keyRead = false;
            const std::string last = readKeys([&](const KeyLine& line) {
                if (line.key.empty()) {
                    if (keyRead)
                        model_.AddMarker(marker);
                    marker.ClearValues();
                    keyRead = false;
                } else if (applyMarker(marker, line)) {
                    keyRead = true;
                }
            });
            if (keyRead)
                model_.AddMarker(marker);
            return last;
        });
    }

    std::string ReadModel4Fields() {
        return readSection([this] {
            AmModelField field;
            const std::string last = readKeys([&](const KeyLine& line) {
                // Every empty line ends a field, also an empty one.
                if (line.key.empty()) {
                    model_.AddField(field);
                    field.ClearValues();
                } else {
                    applyField(field, line);
                }
            });
            if (!field.Name.empty())
                model_.AddField(field);
            return last;
        });
    }

private:
    // Applies key lines until the end of the file or a section line (whose
    // trimmed text is its key); returns the last key.
    template <typename Apply> std::string readKeys(Apply apply) {
        std::string last;
        while (!file_.atEnd() && !startsWith(last, "[")) {
            const KeyLine line = ReadKeyLine(file_);
            apply(line);
            last = line.key;
        }
        return last;
    }

    void applyParameter(const KeyLine& line) {
        if (const auto* property = keyedProperty(ParameterProperties, line.key, isDelimited()))
            applyValue(model_, *property, line.value);
    }

    // True when the key belongs to a marker.
    bool applyMarker(AmModelMarker& marker, const KeyLine& line) const {
        const auto* property = keyedProperty(MarkerProperties, line.key, isDelimited());
        if (property)
            applyValue(marker, *property, line.value);
        return property != nullptr;
    }

    bool isDelimited() const { return model_.ImportType == "D"; }

    // "Delim Field No" lands in the member that the import type read so far names.
    void applyField(AmModelField& field, const KeyLine& line) const {
        if (const auto* property = keyedProperty(FieldProperties, line.key, isDelimited()))
            applyValue(field, *property, line.value);
    }

    AmModel& model_;
    ModelFileLines& file_;
};

} // namespace

KeyLine ReadKeyLine(ModelFileLines& file) {
    const std::string line = file.readLine();
    const auto equals = line.find('=');
    if (equals == std::string::npos)
        return {std::string(trimSpaces(line)), {}};
    return {std::string(trimSpaces(line.substr(0, equals))), line.substr(equals + 1)};
}

bool LoadModel4File(AmModel& model, ModelFileLines& file) {
    Model4Reader reader(model, file);
    std::string s = reader.ReadModel4Header();
    if (s.empty())
        return false;
    while (isSectionLine(s)) {
        const std::string section(trimSpaces(s));
        if (section == "[Parameters]")
            s = reader.ReadModel4Parameters();
        else if (section == "[Markers]")
            s = reader.ReadModel4Markers();
        else if (section == "[Fields]")
            s = reader.ReadModel4Fields();
        else
            return true; // an unknown section ends the reading
    }
    return true;
}

} // namespace ambrel
