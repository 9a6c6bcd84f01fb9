// Builds an arbitrary model, writes it with the version 5 writer and reads it
// back: every text, Boolean and number must come back as it was, apart from a
// lone CR in a text, which the reader gives back as CR LF.
#include "QuietPlatform.h"

#include "model/AmModel.h"
#include "model/files/ModelFile5.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using ambrel::Variant;

Variant arbitraryValue(FuzzedDataProvider& input, const Variant& like) {
    if (like.isBoolean())
        return Variant::boolean(input.ConsumeBool());
    if (like.isInteger())
        return Variant::integer(input.ConsumeIntegral<std::int16_t>());
    return Variant::text(input.ConsumeRandomLengthString(64));
}

// What a value reads back as: a CR that no LF follows becomes CR LF.
Variant expectedBack(const Variant& value) {
    if (!value.isText())
        return value;
    const std::string& text = value.asText();
    std::string back;
    for (std::size_t i = 0; i < text.size(); ++i) {
        back += text[i];
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
            back += '\n';
    }
    return Variant::text(back);
}

void check(const Variant& written, const Variant& read) {
    if (!(expectedBack(written) == read))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ambrel::fuzzing::installQuietPlatform();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    ambrel::AmModel model;
    for (std::int16_t i = 0; i < ambrel::AmModel::ParameterPropertyCount; ++i)
        model.ParameterPropertyLet(i, arbitraryValue(input, model.ParameterPropertyGet(i)));
    const int markers = input.ConsumeIntegralInRange(0, 3);
    for (int m = 0; m < markers; ++m) {
        ambrel::AmModelMarker marker;
        for (std::int16_t i = 0; i < ambrel::AmModelMarker::PropertyCount; ++i)
            marker.MarkerPropertyLet(i, arbitraryValue(input, marker.MarkerPropertyGet(i)));
        model.AddMarker(marker);
    }
    const int fields = input.ConsumeIntegralInRange(0, 3);
    for (int f = 0; f < fields; ++f) {
        ambrel::AmModelField field;
        for (std::int16_t i = 0; i < ambrel::AmModelField::PropertyCount; ++i)
            field.FieldPropertyLet(i, arbitraryValue(input, field.FieldPropertyGet(i)));
        model.AddField(field);
    }

    ambrel::ModelFileLines file(ambrel::Model5Text(model));
    ambrel::AmModel back;
    if (!ambrel::LoadModel5File(back, file) || back.MarkerCount != model.MarkerCount ||
        back.FieldCount != model.FieldCount)
        std::abort();
    for (std::int16_t i = 0; i < ambrel::AmModel::ParameterPropertyCount; ++i)
        check(model.ParameterPropertyGet(i), back.ParameterPropertyGet(i));
    for (int m = 0; m < markers; ++m)
        for (std::int16_t i = 0; i < ambrel::AmModelMarker::PropertyCount; ++i)
            check(model.Markers(m)->MarkerPropertyGet(i), back.Markers(m)->MarkerPropertyGet(i));
    for (int f = 0; f < fields; ++f)
        for (std::int16_t i = 0; i < ambrel::AmModelField::PropertyCount; ++i)
            check(model.Fields(f)->FieldPropertyGet(i), back.Fields(f)->FieldPropertyGet(i));
    return 0;
}
