#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

namespace ambrel {
class Ambrel;
}

namespace ambrel::host {

// The ten parameter properties of the component in a form: load() reads them
// through the property getters, apply() sets the ones the user changed since
// the last load through their setters.
class PropertyForm : public QWidget {
    Q_OBJECT

public:
    explicit PropertyForm(QWidget* parent = nullptr);

    void load(const Ambrel& designer);
    void apply(Ambrel& designer);

signals:
    void applyRequested();

private:
    QLineEdit* addText(const char* property);
    QCheckBox* addCheck(const char* property);

    QLineEdit* logFile_;
    QLineEdit* modelFile_;
    QPlainTextEdit* modelDescription_;
    QLineEdit* sourceFile_;
    QLineEdit* destDBConnect_;
    QLineEdit* destDBFile_;
    QLineEdit* destTable_;
    QCheckBox* append_;
    QCheckBox* showWarnings_;
    QSpinBox* yy1900Cutoff_;
};

} // namespace ambrel::host
