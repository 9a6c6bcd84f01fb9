/*
 * Shows a message box through Qt. The requested buttons map to standard Qt buttons, and carriage
 * returns in the text become line feeds. The clicked standard button maps back to an answer. A box
 * closed without a standard button gets the answer that dismissedAnswer gives for its buttons.
 */
#include "QtMessageBox.h"

#include "Cp1252.h"

#include <QMessageBox>

namespace ambrel {

namespace {

QMessageBox::StandardButtons standardButtons(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
        return QMessageBox::Ok;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        break;
    }
    // YesNoCancel breaks out of the switch to reach this line, as does any value the switch does
    // not list, so every value gets a set of buttons.
    return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
}

QString displayText(const std::string& text) {
    QString shown = toQString(text);
    // Pairs are replaced first, so a CR LF pair becomes one line break rather than two.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

} // namespace

MessageAnswer showQtMessageBox(const std::string& text, const std::string& title,
                               MessageButtons buttons) {
    QMessageBox box(QMessageBox::NoIcon, toQString(title), displayText(text),
                    standardButtons(buttons));
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(buttons == MessageButtons::Ok ? QMessageBox::Ok : QMessageBox::Yes);
    box.exec();

    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    default:
        return dismissedAnswer(buttons);
    }
}

} // namespace ambrel
