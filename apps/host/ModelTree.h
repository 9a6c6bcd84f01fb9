#pragma once

#include <QTreeWidget>

namespace ambrel {
class Ambrel;
}

namespace ambrel::host {

// A read-only view of the model as the host enumeration gives it: the
// parameters, then every marker and every field with their properties.
class ModelTree : public QTreeWidget {
    Q_OBJECT

public:
    explicit ModelTree(QWidget* parent = nullptr);

    void refresh(const Ambrel& designer);
};

} // namespace ambrel::host
