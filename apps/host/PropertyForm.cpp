/*
 * Edits the component's parameter properties in a form. load copies each getter's value into its
 * widget and clears the widgets' edited state, and apply later writes back through the setters.
 * The text boxes and the description go back only when the user changed them since the last load;
 * the two check boxes and the spin box are always written. applyRequested only relays the Apply
 * button, and the host decides when load and apply run.
 */
#include "PropertyForm.h"

#include "platform/qt/Cp1252.h"

#include <ambrel/Ambrel.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include <limits>

namespace ambrel::host {

namespace {

// A description may span lines; the model keeps CR LF between them, the
// editor a plain line feed.
QString descriptionShown(const std::string& description) {
    // A model text of a, CR LF, b shows as a and b on two lines; a lone CR stays as it is.
    return toQString(description).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

std::string descriptionEdited(const QString& shown) {
    // Every line feed from the editor becomes CR LF, so edited text goes back with the model's
    // line breaks.
    return fromQString(QString(shown).replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
}

// Only what the user touched goes back: a value the form cannot show
// exactly (a line break in a one-line box) must not be rewritten by Apply.
void setIfEdited(QLineEdit* edit, Ambrel& designer, void (Ambrel::*setter)(const std::string&)) {
    if (edit->isModified())
        (designer.*setter)(fromQString(edit->text()));
}

} // namespace

PropertyForm::PropertyForm(QWidget* parent)
    : QWidget(parent) {
    // The form layout is installed before any row is added, because addText and addCheck reach it
    // through layout().
    auto* layout = new QFormLayout(this);
    logFile_ = addText("LogFile");
    modelFile_ = addText("ModelFile");

    modelDescription_ = new QPlainTextEdit(this);
    modelDescription_->setObjectName(QStringLiteral("ModelDescription"));
    modelDescription_->setTabChangesFocus(true);
    modelDescription_->setMaximumHeight(modelDescription_->fontMetrics().lineSpacing() * 5);
    layout->addRow(QStringLiteral("ModelDescription"), modelDescription_);

    sourceFile_ = addText("SourceFile");
    destDBConnect_ = addText("DestDBConnect");
    destDBFile_ = addText("DestDBFile");
    destTable_ = addText("DestTable");
    append_ = addCheck("Append");
    showWarnings_ = addCheck("ShowWarnings");

    yy1900Cutoff_ = new QSpinBox(this);
    yy1900Cutoff_->setObjectName(QStringLiteral("YY1900Cutoff"));
    // The spin box spans the int16 range, so the cast in apply keeps every value it can hold.
    yy1900Cutoff_->setRange(std::numeric_limits<std::int16_t>::min(),
                            std::numeric_limits<std::int16_t>::max());
    layout->addRow(QStringLiteral("YY1900Cutoff"), yy1900Cutoff_);

    auto* applyButton = new QPushButton(tr("&Apply"), this);
    applyButton->setObjectName(QStringLiteral("cmdApply"));
    layout->addRow(applyButton);
    connect(applyButton, &QPushButton::clicked, this, &PropertyForm::applyRequested);
}

QLineEdit* PropertyForm::addText(const char* property) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(property));
    static_cast<QFormLayout*>(layout())->addRow(QLatin1String(property), edit);
    return edit;
}

QCheckBox* PropertyForm::addCheck(const char* property) {
    auto* check = new QCheckBox(this);
    check->setObjectName(QLatin1String(property));
    static_cast<QFormLayout*>(layout())->addRow(QLatin1String(property), check);
    return check;
}

void PropertyForm::load(const Ambrel& designer) {
    logFile_->setText(toQString(designer.LogFile()));
    modelFile_->setText(toQString(designer.ModelFile()));
    modelDescription_->setPlainText(descriptionShown(designer.ModelDescription()));
    // Clears the description's edited mark so that apply writes it only after a user change; the
    // line boxes lose theirs through setText.
    modelDescription_->document()->setModified(false);
    sourceFile_->setText(toQString(designer.SourceFile()));
    destDBConnect_->setText(toQString(designer.DestDBConnect()));
    destDBFile_->setText(toQString(designer.DestDBFile()));
    destTable_->setText(toQString(designer.DestTable()));
    append_->setChecked(designer.Append());
    showWarnings_->setChecked(designer.ShowWarnings());
    yy1900Cutoff_->setValue(designer.YY1900Cutoff());
}

void PropertyForm::apply(Ambrel& designer) {
    setIfEdited(logFile_, designer, &Ambrel::LogFile);
    setIfEdited(modelFile_, designer, &Ambrel::ModelFile);
    if (modelDescription_->document()->isModified())
        designer.ModelDescription(descriptionEdited(modelDescription_->toPlainText()));
    setIfEdited(sourceFile_, designer, &Ambrel::SourceFile);
    setIfEdited(destDBConnect_, designer, &Ambrel::DestDBConnect);
    setIfEdited(destDBFile_, designer, &Ambrel::DestDBFile);
    setIfEdited(destTable_, designer, &Ambrel::DestTable);
    // Booleans and numbers show exactly; the setters ignore an equal value.
    designer.Append(append_->isChecked());
    designer.ShowWarnings(showWarnings_->isChecked());
    designer.YY1900Cutoff(static_cast<std::int16_t>(yy1900Cutoff_->value()));
}

} // namespace ambrel::host
