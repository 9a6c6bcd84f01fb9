#include "SourceLineBox.h"

namespace ambrel {

SourceLineBox::SourceLineBox(int index, QWidget* parent)
    : QLineEdit(parent)
    , index_(index) {
    setReadOnly(true);
    setFrame(false);
    // A release of any button reports the box, so no context menu takes the right button.
    setContextMenuPolicy(Qt::NoContextMenu);
    setObjectName(QStringLiteral("FileSel_txt(%1)").arg(index));
}

void SourceLineBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QLineEdit::mouseDoubleClickEvent(event);
    emit doubleClicked(index_);
}

void SourceLineBox::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    emit released(index_);
}

} // namespace ambrel
