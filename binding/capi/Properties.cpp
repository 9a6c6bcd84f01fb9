// The C functions of the parameter properties and the index-based reading of
// the model. None of these members fails to the host.
#include "Designer.h"

#include <ambrel/ambrel_c.h>

using namespace ambrel;
using namespace ambrel::capi;

namespace {

using TextGetter = std::string (Ambrel::*)() const;
using TextSetter = void (Ambrel::*)(const std::string&);
using BooleanGetter = bool (Ambrel::*)() const;
using BooleanSetter = void (Ambrel::*)(bool);
using CountGetter = std::int16_t (Ambrel::*)() const;

// Calls the chosen getter through the member pointer on the designer's component and passes the
// string to giveText along with the designer, the buffer, its capacity and the length slot.
ambrel_status getText(ambrel_designer* designer, TextGetter get, char* buffer, size_t capacity,
                      size_t* length) {
    return guarded(designer, [&](ambrel_designer& d) {
        return giveText(d, (d.component.*get)(), buffer, capacity, length);
    });
}

// When textArgument cannot produce a string the status is AMBREL_INVALID_ARGUMENT and the setter
// is never called, so the model and its dirty flag stay as they were.
ambrel_status setText(ambrel_designer* designer, TextSetter set, const char* text,
                      size_t text_length) {
    return guarded(designer, [&](ambrel_designer& d) {
        const auto value = textArgument(text, text_length);
        if (!value)
            return AMBREL_INVALID_ARGUMENT;
        (d.component.*set)(*value);
        return AMBREL_OK;
    });
}

// The bool from the getter is handed to giveBoolean, which writes it to the caller's int16_t slot.
ambrel_status getBoolean(ambrel_designer* designer, BooleanGetter get, int16_t* value) {
    return guarded(designer,
                   [&](ambrel_designer& d) { return giveBoolean((d.component.*get)(), value); });
}

// Any nonzero int16_t counts as true, so 1, -1 and 42 all set the flag and only 0 clears it.
ambrel_status setBoolean(ambrel_designer* designer, BooleanSetter set, int16_t value) {
    return guarded(designer, [&](ambrel_designer& d) {
        (d.component.*set)(value != 0);
        return AMBREL_OK;
    });
}

// Counts are int16_t on both sides, so the value reaches giveInteger unchanged.
ambrel_status getCount(ambrel_designer* designer, CountGetter get, int16_t* count) {
    return guarded(designer,
                   [&](ambrel_designer& d) { return giveInteger((d.component.*get)(), count); });
}

} // namespace

extern "C" {

// Each text property below is a getter and a setter with the same name; &Ambrel::LogFile picks the
// overload that matches TextGetter or TextSetter by its signature.
ambrel_status ambrel_get_LogFile(ambrel_designer* designer, char* buffer, size_t capacity,
                                 size_t* length) {
    return getText(designer, &Ambrel::LogFile, buffer, capacity, length);
}
// A value that differs from the stored one marks the model dirty, so the next LoadModel or
// NewModel asks whether to save; writing back the same text changes nothing.
ambrel_status ambrel_set_LogFile(ambrel_designer* designer, const char* text, size_t text_length) {
    return setText(designer, &Ambrel::LogFile, text, text_length);
}

ambrel_status ambrel_get_ModelFile(ambrel_designer* designer, char* buffer, size_t capacity,
                                   size_t* length) {
    return getText(designer, &Ambrel::ModelFile, buffer, capacity, length);
}
ambrel_status ambrel_set_ModelFile(ambrel_designer* designer, const char* text,
                                   size_t text_length) {
    return setText(designer, &Ambrel::ModelFile, text, text_length);
}

ambrel_status ambrel_get_ModelDescription(ambrel_designer* designer, char* buffer, size_t capacity,
                                          size_t* length) {
    return getText(designer, &Ambrel::ModelDescription, buffer, capacity, length);
}
ambrel_status ambrel_set_ModelDescription(ambrel_designer* designer, const char* text,
                                          size_t text_length) {
    return setText(designer, &Ambrel::ModelDescription, text, text_length);
}

ambrel_status ambrel_get_SourceFile(ambrel_designer* designer, char* buffer, size_t capacity,
                                    size_t* length) {
    return getText(designer, &Ambrel::SourceFile, buffer, capacity, length);
}
ambrel_status ambrel_set_SourceFile(ambrel_designer* designer, const char* text,
                                    size_t text_length) {
    return setText(designer, &Ambrel::SourceFile, text, text_length);
}

ambrel_status ambrel_get_DestDBConnect(ambrel_designer* designer, char* buffer, size_t capacity,
                                       size_t* length) {
    return getText(designer, &Ambrel::DestDBConnect, buffer, capacity, length);
}
ambrel_status ambrel_set_DestDBConnect(ambrel_designer* designer, const char* text,
                                       size_t text_length) {
    return setText(designer, &Ambrel::DestDBConnect, text, text_length);
}

ambrel_status ambrel_get_DestDBFile(ambrel_designer* designer, char* buffer, size_t capacity,
                                    size_t* length) {
    return getText(designer, &Ambrel::DestDBFile, buffer, capacity, length);
}
ambrel_status ambrel_set_DestDBFile(ambrel_designer* designer, const char* text,
                                    size_t text_length) {
    return setText(designer, &Ambrel::DestDBFile, text, text_length);
}

ambrel_status ambrel_get_DestTable(ambrel_designer* designer, char* buffer, size_t capacity,
                                   size_t* length) {
    return getText(designer, &Ambrel::DestTable, buffer, capacity, length);
}
ambrel_status ambrel_set_DestTable(ambrel_designer* designer, const char* text,
                                   size_t text_length) {
    return setText(designer, &Ambrel::DestTable, text, text_length);
}

// Append and ShowWarnings cross the boundary as int16_t in both directions.
ambrel_status ambrel_get_Append(ambrel_designer* designer, int16_t* value) {
    return getBoolean(designer, &Ambrel::Append, value);
}
ambrel_status ambrel_set_Append(ambrel_designer* designer, int16_t value) {
    return setBoolean(designer, &Ambrel::Append, value);
}

ambrel_status ambrel_get_ShowWarnings(ambrel_designer* designer, int16_t* value) {
    return getBoolean(designer, &Ambrel::ShowWarnings, value);
}
ambrel_status ambrel_set_ShowWarnings(ambrel_designer* designer, int16_t value) {
    return setBoolean(designer, &Ambrel::ShowWarnings, value);
}

// The cutoff is read through the count helper because it shares the int16_t getter shape.
ambrel_status ambrel_get_YY1900Cutoff(ambrel_designer* designer, int16_t* value) {
    return getCount(designer, &Ambrel::YY1900Cutoff, value);
}
// No helper matches an int16_t setter, so this one calls guarded directly; the value is stored
// exactly as given and marks the model dirty only when it changes.
ambrel_status ambrel_set_YY1900Cutoff(ambrel_designer* designer, int16_t value) {
    return guarded(designer, [&](ambrel_designer& d) {
        d.component.YY1900Cutoff(value);
        return AMBREL_OK;
    });
}

// The parameter property count is a constant of AmModel, the same whatever model is loaded.
ambrel_status ambrel_ParameterPropertyCount(ambrel_designer* designer, int16_t* count) {
    return getCount(designer, &Ambrel::ParameterPropertyCount, count);
}

// The index is passed to the model unchecked here, and giveResult decides how the variant reaches
// result.
ambrel_status ambrel_ParameterPropertyGet(ambrel_designer* designer, int16_t property_index,
                                          ambrel_result* result) {
    return guarded(designer, [&](ambrel_designer& d) {
        return giveResult(d, d.component.ParameterPropertyGet(property_index), result);
    });
}

// MarkerCount belongs to the current model, while MarkerPropertyCount is a fixed count shared by
// every marker.
ambrel_status ambrel_MarkerCount(ambrel_designer* designer, int16_t* count) {
    return getCount(designer, &Ambrel::MarkerCount, count);
}

ambrel_status ambrel_MarkerPropertyCount(ambrel_designer* designer, int16_t* count) {
    return getCount(designer, &Ambrel::MarkerPropertyCount, count);
}

// marker_no selects the marker through the model and property_index the property of that marker;
// neither is range-checked in this function.
ambrel_status ambrel_MarkerPropertyGet(ambrel_designer* designer, int16_t marker_no,
                                       int16_t property_index, ambrel_result* result) {
    return guarded(designer, [&](ambrel_designer& d) {
        return giveResult(d, d.component.MarkerPropertyGet(marker_no, property_index), result);
    });
}

// FieldCount follows the current model, while FieldPropertyCount is fixed for every field.
ambrel_status ambrel_FieldCount(ambrel_designer* designer, int16_t* count) {
    return getCount(designer, &Ambrel::FieldCount, count);
}

ambrel_status ambrel_FieldPropertyCount(ambrel_designer* designer, int16_t* count) {
    return getCount(designer, &Ambrel::FieldPropertyCount, count);
}

// A host walks fields 0 to FieldCount minus 1 and properties 0 to FieldPropertyCount minus 1, as
// the example hosts do with property 0.
ambrel_status ambrel_FieldPropertyGet(ambrel_designer* designer, int16_t field_no,
                                      int16_t property_index, ambrel_result* result) {
    return guarded(designer, [&](ambrel_designer& d) {
        return giveResult(d, d.component.FieldPropertyGet(field_no, property_index), result);
    });
}

// Only a successful LoadModel or NewModel sets this flag and nothing in these members clears it,
// so after a failed load that replaced the model it can still read 1.
ambrel_status ambrel_IsModelLoaded(ambrel_designer* designer, int16_t* result) {
    return getBoolean(designer, &Ambrel::IsModelLoaded, result);
}

} // extern "C"
