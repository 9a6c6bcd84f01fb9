/*
 * Provides a text dump for comparing models in tests. The keys P<i>, M<m>.<i> and F<f>.<i> name
 * the parameter, marker and field properties in index order.
 */
#pragma once

#include "model/AmModel.h"

#include <string>

namespace ambrel::testing {

// Every property of a model through its index getters, one per line, so two
// models compare with a readable difference.
inline std::string dumpModel(const AmModel& model) {
    // Booleans use the file's #TRUE#/#FALSE# and integers print bare. Any other value is put in
    // brackets, so an empty text shows as [] and the text "1" differs from the integer 1.
    auto text = [](const Variant& v) {
        if (v.isBoolean())
            return std::string(v.asBoolean() ? "#TRUE#" : "#FALSE#");
        if (v.isInteger())
            return std::to_string(v.asInteger());
        return '[' + v.asText() + ']';
    };
    std::string out;
    for (std::int16_t i = 0; i < AmModel::ParameterPropertyCount; ++i)
        out += 'P' + std::to_string(i) + "=" + text(model.ParameterPropertyGet(i)) + "\n";
    // The loops run up to MarkerCount and FieldCount, so a model with neither yields only its P
    // lines.
    for (std::int16_t m = 0; m < model.MarkerCount; ++m) {
        for (std::int16_t i = 0; i < AmModelMarker::PropertyCount; ++i)
            out += 'M' + std::to_string(m) + "." + std::to_string(i) + "=" +
                   text(model.Markers(m)->MarkerPropertyGet(i)) + "\n";
    }
    for (std::int16_t f = 0; f < model.FieldCount; ++f) {
        for (std::int16_t i = 0; i < AmModelField::PropertyCount; ++i)
            out += 'F' + std::to_string(f) + "." + std::to_string(i) + "=" +
                   text(model.Fields(f)->FieldPropertyGet(i)) + "\n";
    }
    return out;
}

} // namespace ambrel::testing
