// Source lines and model texts that look like markup or hold control
// characters are shown as the characters they are, in both wizard windows.
#include "platform/qt/Cp1252.h"
#include "platform/testing/ScriptedPlatform.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/TempFolder.h"
#include "wizard/controller/AmModelNew.h"
#include "wizard/delimited/frmNewD20.h"
#include "wizard/fixed/frmNewF30.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

namespace ambrel::testing {
namespace {

const std::string MarkupLine = "<b>bold</b>,<a href=\"x\">link</a>,&amp;";
const std::string ControlLine = std::string("tab\there,bell\x07,esc\x1b[1m,nul\x01");
const std::string MarkupName = "<i>Name</i>";

// Every text the user can read in window: labels, line boxes and the cells
// of every grid.
std::vector<std::string> shownTexts(const QWidget& window) {
    std::vector<std::string> texts;
    for (const QLabel* label : window.findChildren<QLabel*>())
        texts.push_back(fromQString(label->text()));
    for (const QLineEdit* box : window.findChildren<QLineEdit*>())
        texts.push_back(fromQString(box->text()));
    for (const QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* model = view->model();
        if (!model)
            continue;
        for (int r = 0; r < model->rowCount(); ++r) {
            for (int c = 0; c < model->columnCount(); ++c)
                texts.push_back(fromQString(model->index(r, c).data().toString()));
        }
    }
    return texts;
}

// True when a text is wanted, perhaps padded with spaces as the source
// viewer pads its lines.
bool shows(const std::vector<std::string>& texts, const std::string& wanted) {
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& text) {
        return text.compare(0, wanted.size(), wanted) == 0 &&
               text.find_first_not_of(' ', wanted.size()) == std::string::npos;
    });
}

// A label that would read its text as rich text shows markup as formatting.
void expectMarkupLabelsArePlain(const QWidget& window) {
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->text().contains('<') || label->text().contains('&')) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
        }
    }
}

class PlainTextDisplay : public GuiTest {
protected:
    // A model with a markup field name over a source of markup and control
    // characters, opened as a wizard run opens it.
    void openSource(const std::string& importType) {
        const std::string source =
            folder.write("<i>source&amp;.txt", MarkupLine + "\r\n" + ControlLine + "\r\n");
        AmModel& model = controller.model();
        model.ImportType = importType;
        model.SourceFile = source;
        model.DestTable = "<h1>table</h1>";
        AmModelField field;
        field.Name = MarkupName;
        model.AddField(field);
        controller.buf().FileOpen(source, AmModelNew::LineWindow, 0);
        const std::int32_t last = controller.buf().LastLineNo();
        controller.FileLineCount = last < 0 ? AmModelNew::LineWindow : last + 1;
        controller.NextForm = "None";
    }

    void show(QWidget& window) {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    ScriptedPlatform platform;
    ScopedPlatform installed{platform};
    TempFolder folder;
    AmModelNew controller;
};

TEST_F(PlainTextDisplay, FixedWindowShowsLinesAndNamesLiterally) {
    openSource("F");
    frmNewF30 window;
    window.setController(&controller);
    window.PrepareModifyFixed();
    show(window);

    const std::vector<std::string> texts = shownTexts(window);
    EXPECT_TRUE(shows(texts, MarkupLine));
    EXPECT_TRUE(shows(texts, ControlLine));
    EXPECT_TRUE(shows(texts, MarkupName));
    expectMarkupLabelsArePlain(window);
    window.hide();
}

TEST_F(PlainTextDisplay, DelimitedWindowShowsValuesAndNamesLiterally) {
    openSource("D");
    frmNewD20 window;
    window.setController(&controller);
    window.setPlacement({WindowState::Normal, 0, 0, 9400, 7000});
    window.PrepareModify();
    show(window);

    const std::vector<std::string> texts = shownTexts(window);
    for (const std::string& value : std::vector<std::string>{
             "<b>bold</b>", "<a href=\"x\">link</a>", "&amp;", "bell\x07", "esc\x1b[1m", "nul\x01"})
        EXPECT_TRUE(shows(texts, value)) << value;
    EXPECT_TRUE(shows(texts, MarkupName));
    expectMarkupLabelsArePlain(window);
    window.hide();
}

} // namespace
} // namespace ambrel::testing
