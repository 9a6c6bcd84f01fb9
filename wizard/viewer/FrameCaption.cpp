/*
 * Makes a frame's caption bold and blue through its palette and font. Before that, it pins the
 * text colour and bold flag of each direct child to the frame's current values. The pinning has to
 * come first: otherwise the children would inherit the blue colour and bold weight.
 */
#include "FrameCaption.h"

#include <QGroupBox>

namespace ambrel {

void setBoldBlueCaption(QGroupBox& frame) {
    const QPalette plainColours = frame.palette();
    const bool plainBold = frame.font().bold();
    for (QWidget* control : frame.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Only the text colour and the weight are pinned; a control keeps
        // everything else it set itself.
        QPalette colours = control->palette();
        // All three colour groups are copied, so a child keeps the plain colour whether active,
        // inactive or disabled.
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            colours.setColor(group, QPalette::WindowText,
                             plainColours.color(group, QPalette::WindowText));
        control->setPalette(colours);
        QFont font = control->font();
        font.setBold(plainBold);
        control->setFont(font);
    }
    QPalette captionColours = plainColours;
    captionColours.setColor(QPalette::WindowText, Qt::blue);
    frame.setPalette(captionColours);
    QFont captionFont = frame.font();
    captionFont.setBold(true);
    frame.setFont(captionFont);
}

} // namespace ambrel
