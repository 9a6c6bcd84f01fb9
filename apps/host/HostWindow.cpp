#include "HostWindow.h"

#include "ImportMenu.h"
#include "ModelTree.h"
#include "PropertyForm.h"

#include "platform/qt/Cp1252.h"

#include <ambrel/Ambrel.h>

#include <QCloseEvent>
#include <QKeySequence>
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
    addMemberAction(model, tr("&New Model"), "actionNewModel", QKeySequence::New,
                    [this] { return designer_.NewModel(); });
    addMemberAction(model, tr("&Modify Model"), "actionModifyModel", {},
                    [this] { return designer_.ModifyModel(); });
    addMemberAction(model, tr("&Load Model..."), "actionLoadModel", QKeySequence::Open,
                    [this] { return designer_.LoadModel(); });
    addMemberAction(model, tr("&Save Model"), "actionSaveModel", QKeySequence::Save,
                    [this] { return saveModel(false); });
    // Not QKeySequence::SaveAs: several desktops bind no key to it.
    addMemberAction(
        model, tr("Save Model &As..."), "actionSaveModelAs",
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { return saveModel(true); },
        QStringLiteral("SaveModel ShowDialog"));
    model->addSeparator();
    QAction* exit = model->addAction(tr("E&xit"), this, &QWidget::close);
    exit->setObjectName(QStringLiteral("actionExit"));

    auto* import = new ImportMenu(designer_, *this);
    connect(import, &ImportMenu::statusChanged, this, &HostWindow::showStatus);

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    QAction* contents = help->addAction(tr("Help &Contents"), this, [this] {
        // The command answers nothing, whatever the help viewer did.
        designer_.SysCmd("HelpContents");
        showStatus(QStringLiteral("SysCmd HelpContents"));
        refresh();
    });
    contents->setObjectName(QStringLiteral("actionHelpContents"));
    contents->setShortcut(QKeySequence::HelpContents);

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
                                     const QKeySequence& shortcut, std::function<bool()> member,
                                     QString shownName) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    // The member's name for the status line: by default the action name without "action".
    if (shownName.isEmpty())
        shownName = QLatin1String(name).mid(6);
    connect(action, &QAction::triggered, this,
            [this, shownName, member = std::move(member)] { call(shownName, member); });
    return action;
}

void HostWindow::call(const QString& member, const std::function<bool()>& run) {
    savedAs_.clear();
    try {
        QString shown = member + QStringLiteral(": ") + booleanText(run());
        if (!savedAs_.isEmpty())
            shown += QStringLiteral(" (") + savedAs_ + QLatin1Char(')');
        showStatus(shown);
    } catch (const AmError& e) {
        // NewModel and ModifyModel pass the wizard's failures on to the host.
        reportFailure(
            member, QStringLiteral("Error %1: %2").arg(e.number()).arg(toQString(e.description())));
    } catch (const std::exception& e) {
        // Nothing may leave a Qt slot; the host reports it and goes on.
        reportFailure(member, QString::fromLocal8Bit(e.what()));
    }
    refresh();
}

void HostWindow::reportFailure(const QString& member, const QString& text) {
    showStatus(member + QStringLiteral(" failed: ") + text);
    QMessageBox box(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool HostWindow::saveModel(bool showDialog) {
    // Without a model file name, the component asks for one.
    if (!showDialog && designer_.ModelFile().empty()) {
        Variant chosen = Variant::missing();
        const bool saved = designer_.SaveModel(chosen);
        savedAs_ = toQString(chosen.asText());
        return saved;
    }
    // The variable receives the name chosen in the dialog.
    Variant name = Variant::text(designer_.ModelFile());
    const bool saved = designer_.SaveModel(name, showDialog);
    savedAs_ = toQString(name.asText());
    return saved;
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
    // Edits the form still holds are changes of the model too: they go in
    // first, so that the dirty check asks before they are lost.
    form_->apply(designer_);
    refresh();
    // True from the dirty check means: do not go on.
    if (designer_.IsDirtyCheck())
        event->ignore();
    else
        event->accept();
}

} // namespace ambrel::host
