#include "ModelFile4.h"

#include "ModelFile5.h"

#include "model/AmModel.h"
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
        const std::string& key = line.key;
        const std::string& value = line.value;
        if (key == "Description")
            model_.ModelDescription = value;
        else if (key == "Source File")
            model_.SourceFile = value;
        else if (key == "Dest Table")
            model_.DestTable = value;
        else if (key == "Dest DB File")
            model_.DestDBFile = value;
        else if (key == "Dest DB Connect")
            model_.DestDBConnect = value;
        else if (key == "Show Warnings")
            model_.ShowWarnings_FR(value);
        else if (key == "Append")
            model_.Append_FR(value);
        else if (key == "Where")
            model_.Where = value;
        else if (key == "Log File")
            model_.LogFile = value;
        else if (key == "Import Type")
            model_.ImportType_FR(value);
        else if (key == "Delimiter")
            model_.Delimiter_FR = value;
        else if (key == "Delim Text Qual")
            model_.DelimTextQual_FR = value;
        else if (key == "YY 1900 Cutoff")
            model_.YY1900Cutoff = strictInt16(value);
    }

    // True when the key belongs to a marker.
    static bool applyMarker(AmModelMarker& marker, const KeyLine& line) {
        if (line.key == "Marker")
            marker.Str = line.value;
        else if (line.key == "Section")
            marker.Section = leadingInt16(line.value);
        else if (line.key == "Type")
            marker.Typ_FR(line.value);
        else
            return false;
        return true;
    }

    void applyField(AmModelField& field, const KeyLine& line) const {
        const std::string& key = line.key;
        const std::string& value = line.value;
        if (key == "Field Name")
            field.Name = value;
        else if (key == "Section")
            field.Section = strictInt16(value);
        else if (key == "Repeat")
            field.Repeat_FR(value);
        else if (key == "Type")
            field.Typ_FR(value);
        else if (key == "Format")
            field.Format = value;
        else if (key == "Start")
            field.Start = strictInt16(value);
        else if (key == "Length")
            field.Length = strictInt16(value);
        else if (key == "Line")
            field.Line = strictInt16(value);
        else if (key == "Delim Field No")
            // The meaning follows the import type read so far.
            (model_.ImportType == "D" ? field.FileDelimFieldNo : field.DelimFieldNo) =
                strictInt16(value);
        else if (key == "Delimiter")
            field.Delimiter_FR = value;
        else if (key == "Delim Text Qual")
            field.DelimTextQual_FR = value;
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
