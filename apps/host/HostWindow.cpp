#include "HostWindow.h"

#include "ModelTree.h"
#include "PropertyForm.h"

#include "platform/qt/Cp1252.h"

#include <ambrel/Ambrel.h>

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QSplitter>
#include <QStatusBar>

namespace ambrel::host {

namespace {

QString booleanText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

HostWindow::HostWindow(Ambrel& designer, QWidget* parent)
    : QMainWindow(parent)
    , designer_(designer)
    , form_(new PropertyForm)
    , tree_(new ModelTree)
    , status_(new QLabel) {
    setObjectName(QStringLiteral("HostWindow"));
    setWindowTitle(tr("Ambrel Host"));

    QMenu* model = menuBar()->addMenu(tr("&Model"));
    addMemberAction(model, tr("&New Model"), "actionNewModel",
                    [this] { return designer_.NewModel(); });
    addMemberAction(model, tr("&Modify Model"), "actionModifyModel",
                    [this] { return designer_.ModifyModel(); });
    addMemberAction(model, tr("&Load Model..."), "actionLoadModel",
                    [this] { return designer_.LoadModel(); });
    addMemberAction(model, tr("&Save Model"), "actionSaveModel",
                    [this] { return saveModel(false); });
    addMemberAction(model, tr("Save Model &As..."), "actionSaveModelAs",
                    [this] { return saveModel(true); });
    model->addSeparator();
    QAction* exit = model->addAction(tr("E&xit"), this, &QWidget::close);
    exit->setObjectName(QStringLiteral("actionExit"));

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    QAction* contents = help->addAction(tr("Help &Contents"), this, [this] {
        designer_.SysCmd("HelpContents");
        showStatus(QStringLiteral("SysCmd HelpContents"));
    });
    contents->setObjectName(QStringLiteral("actionHelpContents"));

    auto* splitter = new QSplitter;
    splitter->addWidget(form_);
    splitter->addWidget(tree_);
    splitter->setStretchFactor(1, 1);
    setCentralWidget(splitter);

    status_->setObjectName(QStringLiteral("lblStatus"));
    status_->setTextFormat(Qt::PlainText);
    statusBar()->addWidget(status_, 1);

    connect(form_, &PropertyForm::applyRequested, this, [this] {
        form_->apply(designer_);
        showStatus(QStringLiteral("Properties set"));
        refresh();
    });

    resize(1000, 700);
    refresh();
    showStatus(QStringLiteral("Ready"));
}

QString HostWindow::status() const {
    return status_->text();
}

QAction* HostWindow::addMemberAction(QMenu* menu, const QString& text, const char* name,
                                     std::function<bool()> member) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    // The member's name for the status line: the action name without "action".
    const QString memberName = QLatin1String(name).mid(6);
    connect(action, &QAction::triggered, this,
            [this, memberName, member = std::move(member)] { call(memberName, member); });
    return action;
}

void HostWindow::call(const QString& member, const std::function<bool()>& run) {
    try {
        showStatus(member + QStringLiteral(": ") + booleanText(run()));
    } catch (const AmError& e) {
        // NewModel and ModifyModel pass the wizard's failures on to the host.
        const QString text =
            QStringLiteral("Error %1: %2").arg(e.number()).arg(toQString(e.description()));
        showStatus(member + QStringLiteral(" failed: ") + text);
        QMessageBox box(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
    refresh();
}

bool HostWindow::saveModel(bool showDialog) {
    // Without a model file name, the component asks for one.
    if (!showDialog && designer_.ModelFile().empty())
        return designer_.SaveModel();
    Variant name = Variant::text(designer_.ModelFile());
    return designer_.SaveModel(name, showDialog);
}

void HostWindow::showStatus(const QString& text) {
    status_->setText(text + QStringLiteral("    IsModelLoaded: ") +
                     booleanText(designer_.IsModelLoaded()));
}

void HostWindow::refresh() {
    form_->load(designer_);
    tree_->refresh(designer_);
}

void HostWindow::closeEvent(QCloseEvent* event) {
    // True from the dirty check means: do not go on.
    if (designer_.IsDirtyCheck())
        event->ignore();
    else
        event->accept();
}

} // namespace ambrel::host
