#include "PropertyForm.h"

#include "platform/qt/Cp1252.h"

#include <ambrel/Ambrel.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <limits>

namespace ambrel::host {

PropertyForm::PropertyForm(QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QFormLayout(this);
    logFile_ = addText("LogFile");
    modelFile_ = addText("ModelFile");
    modelDescription_ = addText("ModelDescription");
    sourceFile_ = addText("SourceFile");
    destDBConnect_ = addText("DestDBConnect");
    destDBFile_ = addText("DestDBFile");
    destTable_ = addText("DestTable");
    append_ = addCheck("Append");
    showWarnings_ = addCheck("ShowWarnings");

    yy1900Cutoff_ = new QSpinBox(this);
    yy1900Cutoff_->setObjectName(QStringLiteral("YY1900Cutoff"));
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
    modelDescription_->setText(toQString(designer.ModelDescription()));
    sourceFile_->setText(toQString(designer.SourceFile()));
    destDBConnect_->setText(toQString(designer.DestDBConnect()));
    destDBFile_->setText(toQString(designer.DestDBFile()));
    destTable_->setText(toQString(designer.DestTable()));
    append_->setChecked(designer.Append());
    showWarnings_->setChecked(designer.ShowWarnings());
    yy1900Cutoff_->setValue(designer.YY1900Cutoff());
}

void PropertyForm::apply(Ambrel& designer) const {
    designer.LogFile(fromQString(logFile_->text()));
    designer.ModelFile(fromQString(modelFile_->text()));
    designer.ModelDescription(fromQString(modelDescription_->text()));
    designer.SourceFile(fromQString(sourceFile_->text()));
    designer.DestDBConnect(fromQString(destDBConnect_->text()));
    designer.DestDBFile(fromQString(destDBFile_->text()));
    designer.DestTable(fromQString(destTable_->text()));
    designer.Append(append_->isChecked());
    designer.ShowWarnings(showWarnings_->isChecked());
    designer.YY1900Cutoff(static_cast<std::int16_t>(yy1900Cutoff_->value()));
}

} // namespace ambrel::host
