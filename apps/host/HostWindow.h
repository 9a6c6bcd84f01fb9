#pragma once

#include <QMainWindow>

#include <functional>

class QKeySequence;
class QLabel;

namespace ambrel {
class Ambrel;
}

namespace ambrel::host {

class ModelTree;
class PropertyForm;

// The demo host's main window. Its menus call the component's members; the
// form and the tree show the model after every call, and the status line the
// member's result.
class HostWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit HostWindow(Ambrel& designer, QWidget* parent = nullptr);

    // The text of the status line, e.g. "LoadModel: True    IsModelLoaded: True".
    QString status() const;
    // Shows the model as the component has it now in the form and the tree.
    void refresh();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* addMemberAction(QMenu* menu, const QString& text, const char* name,
                             const QKeySequence& shortcut, std::function<bool()> member,
                             QString shownName = {});
    // Calls a member that answers True or False and shows the answer.
    void call(const QString& member, const std::function<bool()>& run);
    void reportFailure(const QString& member, const QString& text);
    void showStatus(const QString& text);

    bool saveModel(bool showDialog);

    Ambrel& designer_;
    PropertyForm* form_;
    ModelTree* tree_;
    QLabel* status_;
    // The model file name a save call handed back, for the status line.
    QString savedAs_;
};

} // namespace ambrel::host
