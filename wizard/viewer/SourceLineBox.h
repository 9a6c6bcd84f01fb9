#pragma once

#include <QLineEdit>

namespace ambrel {

// One read-only line of the source viewer. The user may still select in it;
// a double click and the release of a press are reported with the box's index
// after the box has handled them, so the selection is final.
class SourceLineBox : public QLineEdit {
    Q_OBJECT
public:
    SourceLineBox(int index, QWidget* parent);

signals:
    void doubleClicked(int index);
    void released(int index);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int index_;
};

} // namespace ambrel
