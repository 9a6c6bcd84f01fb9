#pragma once

#include <QWidget>

class QPushButton;

namespace ambrel {

// A borderless strip of command buttons, laid left to right in the order added.
class ButtonStrip : public QWidget {
    Q_OBJECT
public:
    ButtonStrip(QWidget* parent, const QString& name);
    QPushButton* add(const QString& name, const QString& caption, bool bold = false);

private:
    int count_ = 0;
};

} // namespace ambrel
