#include <QApplication>

#include <gtest/gtest.h>

// The viewer tests need one QApplication for the whole run, always offscreen (test discovery
// runs the binary without the test environment).
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
