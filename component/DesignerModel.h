#pragma once

#include "model/AmModel.h"

#include <ambrel/Ambrel.h>

namespace ambrel {

// The whole model behind a designer. Hosts read it property by property; the
// component's own layers and its tests reach it here. Inline, so the shared
// library exports nothing for it.
struct DesignerModel {
    static AmModel& of(Ambrel& designer) { return *designer.model_; }
    static const AmModel& of(const Ambrel& designer) { return *designer.model_; }
};

inline AmModel& modelOf(Ambrel& designer) {
    return DesignerModel::of(designer);
}

inline const AmModel& modelOf(const Ambrel& designer) {
    return DesignerModel::of(designer);
}

} // namespace ambrel
