#pragma once

#include "wizard/controller/AmModelNew.h"

#include <functional>
#include <string>

namespace ambrel::testing {

using WindowScript = std::function<void(AmModelNew&)>;

// A page that closes its window leaving next in NextForm.
inline WindowScript closeWith(std::string next) {
    return [next](AmModelNew& wizard) { wizard.NextForm = next; };
}

// A page that changes the working model, then closes with next.
inline WindowScript editThenCloseWith(std::string next) {
    return [next](AmModelNew& wizard) {
        wizard.model().DestTable = "edited";
        wizard.model().AddField(AmModelField());
        wizard.NextForm = next;
    };
}

// The start page choosing Delimited: it hands over to the delimited window.
inline WindowScript startPageChoosesDelimited() {
    return [](AmModelNew& wizard) {
        wizard.model().ImportType = "D";
        wizard.delimitedWindow().ShowNew();
    };
}

} // namespace ambrel::testing
