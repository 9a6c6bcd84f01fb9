/*
 * Tests QtPlatform::showHelp, which shows an HTML file in a HelpWindow found among Qt's visible
 * top-level widgets. The window is scrolled to the anchor named by the topic number, or to the top
 * when no topic is given. The fixture writes a long help file with four anchored topics into a
 * temporary folder. Other tests use the bundled help from the samples folder, also when asked from
 * inside a modal dialog.
 */
#include "tests/support/GuiApplication.h"
#include "tests/support/TempFolder.h"

#include "platform/qt/HelpWindow.h"
#include "platform/qt/QtPlatform.h"

#include <ambrel/AmError.h>

#include <QAbstractTextDocumentLayout>
#include <QDialog>
#include <QScrollBar>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace ambrel::testing {
namespace {

class HelpDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        // The Qt application has to exist before any widget is created.
        guiApplication();
        std::string html = "<html><head><title>Ambrel Help</title></head><body>"
                           "<h1>Contents</h1>";
        for (const char* topic : {"1021", "1018", "1019", "1022"}) {
            html += std::string("<h2><a name=\"") + topic + "\"></a>Topic " + topic + "</h2>";
            // Sixty paragraphs per topic make the document taller than the view, so reaching topic
            // 1019 needs a scroll value above zero.
            for (int i = 0; i < 60; ++i)
                html += "<p>Text of the topic.</p>";
        }
        helpFile = folder.write("help.html", html + "</body></html>");
    }

    // Returns the first visible HelpWindow, or null when none is shown, for example after close.
    HelpWindow* shownWindow() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* help = qobject_cast<HelpWindow*>(w); help && help->isVisible())
                return help;
        return nullptr;
    }

    QtPlatform platform;
    TempFolder folder;
    std::string helpFile;
};

TEST_F(HelpDisplay, TopicOpensTheFileAtItsAnchor) {
    platform.showHelp(helpFile, 1019);

    HelpWindow* help = shownWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->source().fragment(), QStringLiteral("1019"));
    // The window title is expected to come from the document's title element.
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Ambrel Help"));
    EXPECT_GT(help->verticalScrollBar()->value(), 0);

    // A second call must reuse the shown window and return it to the top, with no fragment left in
    // its source.
    platform.showHelp(helpFile, std::nullopt);
    EXPECT_EQ(shownWindow(), help);
    EXPECT_TRUE(help->source().fragment().isEmpty());
    EXPECT_EQ(help->verticalScrollBar()->value(), 0);
}

// Where the heading of a topic stands in the view: 0 at its top edge.
int topicOffset(HelpWindow& help, const QString& topic) {
    QTextDocument& document = *help.document();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorNames().contains(topic))
                return static_cast<int>(document.documentLayout()->blockBoundingRect(block).top()) -
                       help.verticalScrollBar()->value();
    return -1;
}

// Each topic of the bundled help, short as its last topics are, opens with
// its heading at the top, whether the window is new, was closed, or shows
// another part of the file.
TEST_F(HelpDisplay, EveryTopicOpensWithItsHeadingAtTheTop) {
    const std::string bundled = AMBREL_SAMPLES_DIR "/help/ambrel-help.html";
    // Each step names a topic to open, whether to close the window afterwards, and whether a modal
    // dialog is open when help is asked for.
    const struct {
        std::optional<int> topic;
        bool closeAfter;
        bool fromModalWindow;
    } steps[] = {{1019, true, false}, {1018, false, false}, {std::nullopt, false, false},
                 {1022, true, false}, {1019, false, true},  {std::nullopt, false, false},
                 {1018, true, true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.topic.value_or(0));
        // A wizard page asks for its topic from inside its modal window.
        QDialog wizard;
        if (step.fromModalWindow) {
            wizard.setModal(true);
            wizard.show();
        }
        platform.showHelp(bundled, step.topic);
        HelpWindow* help = shownWindow();
        ASSERT_NE(help, nullptr);
        // Lets Qt finish layout and scrolling before any position is read.
        QApplication::processEvents();
        if (step.topic) {
            const int offset = topicOffset(*help, QString::number(*step.topic));
            EXPECT_GE(offset, 0);
            // The heading must sit at the view's top edge or less than 30 pixels below it.
            EXPECT_LT(offset, 30);
        } else {
            EXPECT_EQ(help->verticalScrollBar()->value(), 0);
        }
        if (step.closeAfter)
            help->close();
    }
}

TEST_F(HelpDisplay, MissingOrUnreadableFileFailsWithADescription) {
    // Three names are tried: a file that does not exist, the folder itself followed by a
    // separator, and an empty name. Each must raise FileNotFound with the name quoted in the
    // description.
    for (const std::string& file : {folder.file("none.html"), folder.file(""), std::string()}) {
        try {
            platform.showHelp(file, 1018);
            ADD_FAILURE() << "no failure for '" << file << "'";
        } catch (const AmError& e) {
            EXPECT_EQ(e.number(), ErrorNumber::FileNotFound);
            EXPECT_NE(e.description().find("'" + file + "'"), std::string::npos);
        }
    }
}

// The anchors Qt found in the shown document.
QStringList anchorNames(const QTextDocument& document) {
    QStringList names;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            names += it.fragment().charFormat().anchorNames();
    return names;
}

TEST_F(HelpDisplay, BundledHelpHasEveryTopicOfThePages) {
    const std::string bundled = AMBREL_SAMPLES_DIR "/help/ambrel-help.html";
    for (const int topic : {1021, 1018, 1019, 1022}) {
        platform.showHelp(bundled, topic);
        HelpWindow* help = shownWindow();
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(anchorNames(*help->document()).contains(QString::number(topic))) << topic;
    }
    // Closes the window the loop left open, so it is not found as a visible help window
    // afterwards.
    shownWindow()->close();
}

} // namespace
} // namespace ambrel::testing
