#include "platform/qt/QtPlatform.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

namespace ambrel::testing {
namespace {

// A wizard window backed by a real widget, as the window libraries make them.
class WidgetWindow : public FixedWizardWindow {
public:
    explicit WidgetWindow(bool& deleted)
        : deleted_(deleted) {}
    ~WidgetWindow() override { deleted_ = true; }
    void ShowStart() override { widget_.show(); }
    void ShowModifyFixed() override {}

private:
    bool& deleted_;
    QWidget widget_;
};

class QtApplication : public ::testing::Test {
protected:
    void SetUp() override { qputenv("QT_QPA_PLATFORM", "offscreen"); }
};

// These run in a binary that never makes a QApplication of its own.
TEST_F(QtApplication, PlatformMakesOneWhenTheHostHasNone) {
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    {
        QtPlatform platform;
        EXPECT_EQ(QCoreApplication::instance(), nullptr) << "none before it is needed";
        platform.setBusyPointer(true);
        EXPECT_NE(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr);
        platform.setBusyPointer(false);
    }
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

TEST_F(QtApplication, HostsApplicationIsUsedAndOutlivesNothingOfOurs) {
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    QtPlatform platform;
    bool deleted = false;
    platform.setFixedWindowFactory([&] { return std::make_unique<WidgetWindow>(deleted); });
    {
        int argc = 1;
        char name[] = "host";
        char* argv[] = {name, nullptr};
        QApplication host(argc, argv);
        platform.setBusyPointer(true);
        EXPECT_EQ(QCoreApplication::instance(), &host);
        platform.fixedWizardWindow().ShowStart();
        EXPECT_FALSE(deleted);
    }
    // The window's widget went while the host's application still lived.
    EXPECT_TRUE(deleted);
}

} // namespace
} // namespace ambrel::testing
