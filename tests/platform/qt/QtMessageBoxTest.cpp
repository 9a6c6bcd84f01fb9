/*
 * Drives QtPlatform::messageBox through each button set against a real QMessageBox. The whenModal
 * callback records the box's text, title, format, buttons and default, then clicks the case's
 * button. The test checks both what was seen and the returned MessageAnswer.
 */
#include "tests/support/GuiApplication.h"
#include "tests/support/ModalAnswer.h"

#include "platform/qt/QtPlatform.h"

#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace ambrel::testing {
namespace {

// click is the Qt button the callback presses; answer is what messageBox must return for that
// press.
struct BoxCase {
    const char* name;
    MessageButtons buttons;
    QMessageBox::StandardButtons expectedButtons;
    QMessageBox::StandardButton click;
    MessageAnswer answer;
    friend void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }
};

class QtMessageBoxCases : public ::testing::TestWithParam<BoxCase> {
protected:
    void SetUp() override { guiApplication(); }
    QtPlatform platform;
};

TEST_P(QtMessageBoxCases, ShowsExactTextsAndAnswersTheButton) {
    const BoxCase& c = GetParam();
    QString seenText, seenTitle;
    // Starts on AutoText, so the PlainText check passes only when the platform set the format
    // itself.
    Qt::TextFormat seenFormat = Qt::AutoText;
    QMessageBox::StandardButtons seenButtons;
    QMessageBox::StandardButton seenDefault = QMessageBox::NoButton;
    whenModal<QMessageBox>([&](QMessageBox& box) {
        seenText = box.text();
        seenTitle = box.windowTitle();
        seenFormat = box.textFormat();
        seenButtons = box.standardButtons();
        seenDefault = box.standardButton(box.defaultButton());
        box.button(c.click)->click();
    });

    // A file name holding markup, a Windows-1252 letter and the carriage
    // returns of the error reporter.
    const MessageAnswer answer =
        platform.messageBox("Error 7 in module <b>M</b>\r\rCaf\xe9", "Ambrel", c.buttons);

    EXPECT_EQ(answer, c.answer);
    // The text is shown as plain text, so the markup stays literal. Each carriage return becomes a
    // line feed, and the lone high byte is read as Windows-1252 rather than UTF-8.
    EXPECT_EQ(seenText, QString::fromUtf8("Error 7 in module <b>M</b>\n\nCaf\u00e9"));
    EXPECT_EQ(seenTitle, QStringLiteral("Ambrel"));
    EXPECT_EQ(seenFormat, Qt::PlainText);
    EXPECT_EQ(seenButtons, c.expectedButtons);
    // Ok alone defaults to Ok; both Yes/No sets default to Yes.
    EXPECT_EQ(seenDefault, c.buttons == MessageButtons::Ok ? QMessageBox::Ok : QMessageBox::Yes);
}

INSTANTIATE_TEST_SUITE_P(
    QtPlatform, QtMessageBoxCases,
    ::testing::Values(
        BoxCase{"Ok", MessageButtons::Ok, QMessageBox::Ok, QMessageBox::Ok, MessageAnswer::Ok},
        BoxCase{"YesNoAnsweredYes", MessageButtons::YesNo, QMessageBox::Yes | QMessageBox::No,
                QMessageBox::Yes, MessageAnswer::Yes},
        BoxCase{"YesNoAnsweredNo", MessageButtons::YesNo, QMessageBox::Yes | QMessageBox::No,
                QMessageBox::No, MessageAnswer::No},
        BoxCase{"YesNoCancelAnsweredCancel", MessageButtons::YesNoCancel,
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel,
                MessageAnswer::Cancel}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace ambrel::testing
