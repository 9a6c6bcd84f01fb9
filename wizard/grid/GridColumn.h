#pragma once

#include "WholeNumberChecks.h"

#include <functional>
#include <string>
#include <vector>

namespace ambrel {

enum class ColumnEditor { Text, List };

// One column of a property grid, as a page describes it. A page builds one
// table of these and hands it to PropertyGrid, e.g. for a marker grid:
//
//   {{.caption = "Marker No", .widthTwips = 1000, .check = CheckPositiveInteger},
//    {.caption = "Type", .editor = ColumnEditor::List,
//     .items = {"Record", "Header", "Footer"}, .fixedChoices = true},
//    {.caption = "Marker String", .widthTwips = 7500, .leftAligned = true}}
struct GridColumn {
    std::string caption{};
    int widthTwips = 1000;
    ColumnEditor editor = ColumnEditor::Text;
    // List items; for a column with fixed choices, the choices in order.
    std::vector<std::string> items{};
    // When set, gives the list items for the clicked data row instead of items.
    std::function<std::vector<std::string>(int row)> itemsForRow{};
    // A fixed-choice list column holds only its choices, picked by first letter.
    bool fixedChoices = false;
    // A text column may run a whole-number check when its editor commits.
    WholeNumberCheck check = nullptr;
    // The one column whose cells are left-aligned (the others keep the default).
    bool leftAligned = false;
    // Runs after a fixed choice changed the cell of row (e.g. a type resets the format).
    std::function<void(int row, const std::string& choice)> choiceChanged{};
};

} // namespace ambrel
