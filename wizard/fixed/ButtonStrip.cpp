/*
 * Places command buttons in a strip at fixed twip slots. Each new button stands one button width
 * plus one gap to the right of the one before, and the strip keeps only the count of buttons
 * added.
 */
#include "ButtonStrip.h"

#include "PageLayout.h"
#include "wizard/grid/Twips.h"

#include <QPushButton>

namespace ambrel {

using namespace PageDesign;

ButtonStrip::ButtonStrip(QWidget* parent, const QString& name)
    : QWidget(parent) {
    setObjectName(name);
}

QPushButton* ButtonStrip::add(const QString& name, const QString& caption, bool bold) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    if (bold) {
        QFont font = button->font();
        font.setBold(true);
        button->setFont(font);
    }
    // Slot k starts at ButtonGap + k * (ButtonWidth + ButtonGap), and each button is centred
    // vertically within StripHeight.
    const int left = ButtonGap + count_ * (ButtonWidth + ButtonGap);
    button->setGeometry(twipsToPixels(left), twipsToPixels((StripHeight - ButtonHeight) / 2),
                        twipsToPixels(ButtonWidth), twipsToPixels(ButtonHeight));
    ++count_;
    return button;
}

} // namespace ambrel
