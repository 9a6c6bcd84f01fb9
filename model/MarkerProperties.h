#pragma once

#include "AmModelMarker.h"
#include "PropertyTable.h"

namespace ambrel {

// The marker property index: hosts read markers by these numbers, the
// version 5 file stores them by them, and a version 4 [Markers] section
// gives them under their keys.
inline constexpr auto MarkerProperties = std::to_array<Property<AmModelMarker>>({
    {"Section", &AmModelMarker::Section, "Section", V4Reading::LeadingNumber},
    {"Str", &AmModelMarker::Str, "Marker"},
    {"Typ",
     &AmModelMarker::Typ,
     "Type",
     V4Reading::Friendly,
     {&AmModelMarker::Typ_FR, &AmModelMarker::Typ_FR}},
});
static_assert(MarkerProperties.size() == AmModelMarker::PropertyCount);

// The index of the marker property named name, for the page that shows markers.
consteval std::int16_t markerPropertyIndex(std::string_view name) {
    return propertyIndex(MarkerProperties, name);
}

} // namespace ambrel
