/*
 * Checks how QtPlatform holds its windows and the busy pointer. Wizard windows come from settable
 * factories and are kept once made, while text viewers are made new on every call. The busy
 * pointer is an on/off state whose override cursor is cleared by a single false or by destroying
 * the platform.
 */
#include "tests/support/GuiApplication.h"

#include "platform/qt/QtPlatform.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace ambrel::testing {
namespace {

// Keeps the shared count of live instances, so a test can see when the platform destroys the
// window.
class CountedFixedWindow : public FixedWizardWindow {
public:
    explicit CountedFixedWindow(int& alive)
        : alive_(alive) {
        ++alive_;
    }
    ~CountedFixedWindow() override { --alive_; }
    void ShowStart() override {}
    void ShowModifyFixed() override {}

private:
    int& alive_;
};

class NamedViewer : public TextViewer {
public:
    // A fixed FileName lets the test tell the factory's viewer from a default one.
    void ShowInit(const Variant&, const Variant&) override {}
    std::string FileName() const override { return "viewer"; }
};

class QtPlatformWindows : public ::testing::Test {
protected:
    void SetUp() override { guiApplication(); }
    QtPlatform platform;
};

TEST_F(QtPlatformWindows, WizardWindowIsMadeOnceAndKept) {
    int made = 0;
    int alive = 0;
    platform.setFixedWindowFactory([&] {
        ++made;
        return std::make_unique<CountedFixedWindow>(alive);
    });

    FixedWizardWindow& first = platform.fixedWizardWindow();
    EXPECT_EQ(&platform.fixedWizardWindow(), &first);
    EXPECT_EQ(made, 1);

    // releaseWindows must destroy the kept window, bringing the live count back to zero.
    platform.releaseWindows();
    EXPECT_EQ(alive, 0);
}

TEST_F(QtPlatformWindows, WithoutFactoriesTheWindowsCloseAtOnce) {
    // The console port's windows: Show returns without touching NextForm.
    EXPECT_NO_THROW(platform.fixedWizardWindow().ShowStart());
    EXPECT_NO_THROW(platform.delimitedWizardWindow().ShowModify());
    ASSERT_NE(platform.createTextViewer(), nullptr);
}

TEST_F(QtPlatformWindows, TextViewerIsNewForEveryCall) {
    platform.setTextViewerFactory([] { return std::make_unique<NamedViewer>(); });
    auto first = platform.createTextViewer();
    auto second = platform.createTextViewer();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(second->FileName(), "viewer");
}

TEST_F(QtPlatformWindows, BusyPointerIsAlwaysRestored) {
    platform.setBusyPointer(true);
    // Two true calls followed by one false must leave no override cursor, so repeated true calls
    // do not stack.
    platform.setBusyPointer(true);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    platform.setBusyPointer(false);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    {
        // A platform destroyed while busy still restores the pointer.
        QtPlatform ending;
        ending.setBusyPointer(true);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace ambrel::testing
