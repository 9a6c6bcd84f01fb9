#pragma once

#include "GuiApplication.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TextLines.h"

#include "platform/qt/Cp1252.h"
#include "platform/testing/ScriptedPlatform.h"
#include "wizard/controller/AmModelNew.h"
#include "wizard/fixed/frmNewF30.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace ambrel::testing {

// The fixed window over a controller whose reader is open on a source file,
// as a wizard run leaves them before it shows the window.
class FixedWindowTest : public GuiTest {
protected:
    ~FixedWindowTest() override { window.hide(); }

    void openReader(const std::string& text) {
        const std::string source = folder.write("source.txt", text);
        controller.model().SourceFile = source;
        controller.buf().FileOpen(source, AmModelNew::LineWindow, 0);
        const std::int32_t last = controller.buf().LastLineNo();
        controller.FileLineCount = last < 0 ? AmModelNew::LineWindow : last + 1;
        window.setController(&controller);
    }

    // The start page as ShowStart opens it, shown without the modal loop.
    void openStart(const std::string& text = numberedLines(5, 1)) {
        openReader(text);
        window.PrepareStart();
        showWindow();
    }

    // The field page as ShowModifyFixed opens it.
    void openModify(const std::string& text = numberedLines(5, 1)) {
        openReader(text);
        window.PrepareModifyFixed();
        showWindow();
    }

    void showWindow() {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    template <typename T = QWidget> T* child(const QString& name) {
        T* found = window.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    void click(const QString& button) {
        QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton);
    }

    QLineEdit* lineBox(int row) {
        return child<QLineEdit>(QStringLiteral("FileSel_txt(%1)").arg(row));
    }
    std::string lineText(int row) { return fromQString(lineBox(row)->text()); }
    std::string label(int row) {
        return fromQString(child<QLabel>(QStringLiteral("FileSel_lbl(%1)").arg(row))->text());
    }
    QColor colour(int row) { return lineBox(row)->palette().color(QPalette::Base); }

    ScriptedPlatform platform;
    ScopedPlatform guard{platform};
    TempFolder folder;
    AmModelNew controller;
    frmNewF30 window;
};

} // namespace ambrel::testing
