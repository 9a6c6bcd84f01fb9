/*
 * Exercises the ViewTextFile system command end to end on real viewer windows. Each test calls
 * SysCmd, then checks the returned name, the error boxes and which viewers are visible. A modal
 * call blocks until its window closes, so whileModal queues the user's actions on a zero timer.
 * The timer runs inside the modal loop and then closes the window; it must be set up before SysCmd
 * is called.
 */
#include "ViewerFixture.h"

#include "services/ui/TextViewerFactory.h"

#include <ambrel/Ambrel.h>

#include <QAction>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace ambrel {
namespace {

// "ViewTextFile" on real viewer windows: what the host gets back and which
// window the user sees.
class ViewTextFileTest : public ViewerFixture {
protected:
    ViewTextFileTest() {
        // Routes the platform's viewer creation to createTextViewer, so the command shows real
        // frmTextEditor windows.
        platform.textViewerFactory = [] { return createTextViewer(); };
    }

    // Runs the user's part inside a modal viewer, then closes it.
    void whileModal(std::function<void(frmTextEditor&)> userActions) {
        // A zero-delay single shot fires from the event loop the modal window runs, so by then the
        // window is already showing.
        QTimer::singleShot(0, [this, userActions] {
            const auto shown = shownViewers();
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_TRUE(shown[0]->isModal());
            userActions(*shown[0]);
            // Closing ends the modal loop, so the pending SysCmd can return.
            shown[0]->close();
        });
    }
    static void trigger(frmTextEditor& viewer, const char* item) {
        viewer.findChild<QAction*>(item)->trigger();
    }

    Ambrel designer;
};

// No name, an empty name, and an empty name with the modal flag all return empty text and show
// nothing.
TEST_F(ViewTextFileTest, WithoutAUsableNameNoWindowIsShown) {
    EXPECT_EQ(designer.SysCmd("ViewTextFile"), Variant::text(""));
    EXPECT_EQ(designer.SysCmd("ViewTextFile", ""), Variant::text(""));
    EXPECT_EQ(designer.SysCmd("ViewTextFile", "", Variant::integer(1)), Variant::text(""));
    EXPECT_TRUE(shownViewers().empty());
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ViewTextFileTest, AFileThatCannotBeLoadedShowsTheErrorAndNoWindow) {
    const std::string name = path("missing.txt");
    // A missing flag means modeless and 1 means modal. In both cases a file that cannot be loaded
    // gives one error box, no window, and the name back.
    for (const Variant& modal : {Variant::missing(), Variant::integer(1)}) {
        platform.messages.clear();
        EXPECT_EQ(designer.SysCmd("ViewTextFile", name, modal), Variant::text(name));
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0], errorBox("File not found: '" + name + "'"));
        EXPECT_TRUE(shownViewers().empty());
    }
}

TEST_F(ViewTextFileTest, ModelessReturnsAtOnceAndTheWindowOutlivesTheCall) {
    const std::string name = write("report.txt", "line 1\r\nline 2\r\n");
    // A missing flag and 0 both mean modeless. Each call opens its own window and returns at once.
    for (const Variant& modal : {Variant::missing(), Variant::integer(0)}) {
        EXPECT_EQ(designer.SysCmd("ViewTextFile", name, modal), Variant::text(name));
    }

    const auto shown = shownViewers();
    ASSERT_EQ(shown.size(), 2u);
    QPointer<frmTextEditor> first(shown[0]);
    EXPECT_FALSE(first->isModal());
    EXPECT_EQ(first->windowTitle(), "Text Editor - " + QString::fromStdString(name));
    EXPECT_EQ(first->findChild<QPlainTextEdit*>("RichTextBox1")->toPlainText(), "line 1\nline 2\n");

    first->close();
    // A closed modeless viewer is deleted later; dispatching deferred deletes makes that happen
    // now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    // The second window is still shown.
    EXPECT_EQ(shownViewers().size(), 1u);
}

TEST_F(ViewTextFileTest, ModalReturnsTheNameAfterSaveAs) {
    const std::string name = write("report.txt", "abc");
    platform.answerDialog(path("other.txt"));
    // Save As is answered with other.txt, so the modal call returns that name and the new file
    // holds the copied text.
    whileModal([](frmTextEditor& viewer) { trigger(viewer, "mnuFileSaveAs"); });

    EXPECT_EQ(designer.SysCmd("ViewTextFile", name, Variant::integer(1)),
              Variant::text(path("other.txt")));
    EXPECT_EQ(read("other.txt"), "abc");
    EXPECT_TRUE(shownViewers().empty());
}

TEST_F(ViewTextFileTest, ModalReturnsAnEmptyNameAfterNew) {
    const std::string name = write("report.txt", "abc");
    whileModal([](frmTextEditor& viewer) { trigger(viewer, "mnuFileNew"); });
    // New clears the file name, so the modal call returns empty text.
    EXPECT_EQ(designer.SysCmd("ViewTextFile", name, Variant::integer(1)), Variant::text(""));
}

TEST_F(ViewTextFileTest, ModalClosedUntouchedReturnsTheNameGiven) {
    const std::string name = write("report.txt", "abc");
    whileModal([](frmTextEditor&) {});
    EXPECT_EQ(designer.SysCmd("ViewTextFile", name, Variant::integer(1)), Variant::text(name));
}

} // namespace
} // namespace ambrel
