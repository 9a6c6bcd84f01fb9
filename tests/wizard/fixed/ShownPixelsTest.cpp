// Wizard windows shown again, as the X server shows them under a window
// manager. The offscreen platform paints a window whole whenever it is shown,
// so only the pixels an X server keeps tell what a user sees of a window that
// was shown before: these tests read them off the screen and hold them against
// the window's own painting of what it is now.
//
// Run through tests/support/on-virtual-display.sh, which gives the binary a
// virtual display, with a window manager or bare; without a display the tests
// skip.
#include "tests/support/ModalAnswer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TextLines.h"
#include "tests/support/WizardWindowsPlatform.h"
#include "tests/wizard/grid/GridTestSupport.h"

#include "component/DesignerModel.h"
#include "wizard/grid/GridControl.h"

#include <ambrel/Ambrel.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

namespace ambrel::testing {
namespace {

// The application on the X display the binary was given, made on first use;
// none without a display.
QApplication* displayApplication() {
    static QApplication* application = []() -> QApplication* {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            return nullptr;
        qputenv("QT_QPA_PLATFORM", "xcb");
        static int argc = 1;
        static char name[] = "ambrel-display-test";
        static char* argv[] = {name, nullptr};
        // Never destroyed: Qt's own globals are gone by the time statics end.
        return new QApplication(argc, argv);
    }();
    return application;
}

// Where the screen and the window's painting of itself part.
struct Difference {
    int pixels = 0;
    QRect bounds;
};

std::ostream& operator<<(std::ostream& out, const Difference& d) {
    return out << d.pixels << " pixels in " << d.bounds.width() << "x" << d.bounds.height()
               << " at " << d.bounds.x() << "," << d.bounds.y();
}

Difference differenceIn(const QImage& shown, const QImage& painted, const QRect& area) {
    Difference d;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (shown.pixel(x, y) != painted.pixel(x, y)) {
                ++d.pixels;
                d.bounds |= QRect(x, y, 1, 1);
            }
    return d;
}

// The window's inner area as the X server shows it, and as the window paints it.
struct Pixels {
    QImage shown;
    QImage painted;
};

Pixels pixelsOf(QWidget& window) {
    const QPoint at = window.mapToGlobal(QPoint(0, 0));
    return {window.screen()
                ->grabWindow(0, at.x(), at.y(), window.width(), window.height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32),
            window.grab().toImage().convertToFormat(QImage::Format_RGB32)};
}

// How the first run of the fixed window ends.
struct FirstRun {
    const char* name;
    std::vector<const char*> clicks;
};

const FirstRun FirstRuns[] = {
    {"OkOnTheMarkerPage", {"StartBottom_cmdNext", "MarkerBottom_cmdSave"}},
    {"OkOnTheFieldPage",
     {"StartBottom_cmdNext", "MarkerBottom_cmdFields", "FieldGrid_cmdNew", "FieldBottom_cmdSave"}},
};

void PrintTo(const FirstRun& run, std::ostream* out) {
    *out << run.name;
}

// Wizard runs of a designer on the real wizard windows, on the X display.
class DisplayRuns : public ::testing::Test {
protected:
    void SetUp() override {
        if (!displayApplication())
            GTEST_SKIP() << "no X display: run the binary through "
                            "tests/support/on-virtual-display.sh";
        platform = std::make_unique<WizardWindowsPlatform>();
        installed.emplace(*platform);
        designer = std::make_unique<Ambrel>();
    }

    void TearDown() override {
        if (platform) {
            platform->fixed.hide();
            platform->delimited.hide();
        }
    }

    // New Model on a source file: the user's steps run in the fixed window.
    bool newModel(const std::string& source, std::function<void(frmNewF30&)> steps) {
        // The last run's model is given up at the dirty check.
        if (modelOf(*designer).IsDirty)
            platform->messageAnswers.push_back(MessageAnswer::No);
        platform->answerDialog(source);
        whenModal<frmNewF30>(std::move(steps));
        return designer->NewModel();
    }

    template <typename T = QWidget> T* fixedChild(const char* name) {
        T* found = platform->fixed.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    void click(const char* name) {
        QTest::mouseClick(fixedChild<QAbstractButton>(name), Qt::LeftButton);
    }

    // Waits until the window manager has withdrawn the window a run hid, and
    // taken its frame away, as it has done long before a user starts the next
    // run: a window shown again before that loses the maximised state it asks
    // for.
    static void waitWithdrawn(QWidget& window) {
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return window.windowHandle()->frameMargins().isNull(); }, 5000))
            << "the window manager did not withdraw the hidden window";
    }

    // Waits until the window manager has maximised the window.
    static void waitMaximised(frmNewF30& window) {
        const auto maximised = [&] {
            return window.frameGeometry().size() == window.screen()->availableGeometry().size();
        };
        EXPECT_TRUE(QTest::qWaitFor(maximised, 5000))
            << "no window manager maximised the window: " << window.frameGeometry().width() << "x"
            << window.frameGeometry().height();
    }

    // Waits until the window is maximised and the screen has settled, then
    // reads the window's pixels both ways.
    static Pixels settledPixels(frmNewF30& window) {
        waitMaximised(window);
        Pixels pixels;
        // A window that paints what it shows matches within a few event loops;
        // the caller tells what still differs after that.
        static_cast<void>(QTest::qWaitFor(
            [&] {
                pixels = pixelsOf(window);
                return pixels.shown == pixels.painted;
            },
            3000));
        return pixels;
    }

    // Scrolls the viewer to its last position sideways; gives where the ruler
    // ends then, and the width of the text area it should end at.
    std::pair<int, int> sidewaysEnd() {
        auto* sideways = fixedChild<QScrollBar>("FileSel_hscr");
        sideways->setValue(sideways->maximum());
        QWidget* ruler = fixedChild("FileSel_lblTop");
        return {ruler->x() + ruler->width(), fixedChild("FileSel_fra")->width()};
    }

    std::unique_ptr<WizardWindowsPlatform> platform;
    std::optional<ScopedPlatform> installed;
    TempFolder folder;
    const std::string longFile = folder.write("long.txt", numberedLines(40, 1));
    const std::string shortFile = folder.write("short.txt", "only line\r\n");
    std::unique_ptr<Ambrel> designer;
};

class ShownPixels : public DisplayRuns, public ::testing::WithParamInterface<FirstRun> {
protected:
    // The first run on the long file; the user sees each page on the screen
    // before the next click.
    void firstRun() {
        ASSERT_TRUE(newModel(longFile, [this](frmNewF30& window) {
            for (const char* button : GetParam().clicks) {
                settledPixels(window);
                click(button);
            }
        }));
        waitWithdrawn(platform->fixed);
    }

    // The screen holds what the window paints: above the viewer's bottom edge,
    // the viewer, and below it, the page. A failing case leaves both images
    // in the working folder.
    void expectShownAsPainted(const Pixels& pixels, const QRect& viewer, const char* page) {
        ASSERT_EQ(pixels.shown.size(), pixels.painted.size());
        const QRect below(0, viewer.bottom() + 1, pixels.shown.width(),
                          pixels.shown.height() - viewer.bottom() - 1);
        const Difference inViewer = differenceIn(pixels.shown, pixels.painted, viewer);
        const Difference onPage = differenceIn(pixels.shown, pixels.painted, below);
        if (inViewer.pixels > 0 || onPage.pixels > 0) {
            const std::string name =
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                GetParam().name;
            pixels.shown.save(QString::fromStdString(name + "-shown.png"));
            pixels.painted.save(QString::fromStdString(name + "-painted.png"));
        }
        EXPECT_EQ(inViewer.pixels, 0) << "the viewer shows what it does not hold: " << inViewer;
        EXPECT_EQ(onPage.pixels, 0) << "the " << page << " shows what it does not hold: " << onPage;
    }
};

// After a run that ended with Ok, New Model shows the start page of the same
// window on a short file: none of the pages of the last run, and no line of
// the last file, may stay on the screen.
TEST_P(ShownPixels, NewModelAfterOkShowsOnlyTheStartPageOfTheNewFile) {
    firstRun();

    Pixels pixels;
    QRect viewer;
    ASSERT_FALSE(newModel(shortFile, [&](frmNewF30& window) {
        pixels = settledPixels(window);
        viewer = fixedChild("FileSel_fraBorder")->geometry();
        click("StartBottom_cmdCancel");
    }));
    expectShownAsPainted(pixels, viewer, "start page");
}

// Modify after New opens the same window on its field page.
TEST_P(ShownPixels, ModifyAfterOkShowsOnlyTheFieldPage) {
    firstRun();

    Pixels pixels;
    QRect viewer;
    whenModal<frmNewF30>([&](frmNewF30& window) {
        pixels = settledPixels(window);
        viewer = fixedChild("FileSel_fraBorder")->geometry();
        click("FieldBottom_cmdCancel");
    });
    ASSERT_FALSE(designer->ModifyModel());
    expectShownAsPainted(pixels, viewer, "field page");
}

INSTANTIATE_TEST_SUITE_P(AfterARun, ShownPixels, ::testing::ValuesIn(FirstRuns),
                         [](const auto& info) { return std::string(info.param.name); });

using ViewerUnderAWindowManager = DisplayRuns;
using ViewerWithoutAWindowManager = DisplayRuns;

// The window manager maximises the window after it is shown: the last position
// sideways shows the end of the lines at the right edge of the maximised viewer.
TEST_F(ViewerUnderAWindowManager, ScrollsSidewaysForTheMaximisedWindow) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        std::pair<int, int> end;
        ASSERT_FALSE(newModel(longFile, [&](frmNewF30& shown) {
            waitMaximised(shown);
            end = sidewaysEnd();
            click("StartBottom_cmdCancel");
        }));
        waitWithdrawn(platform->fixed);
        EXPECT_NEAR(end.first, end.second, 2);
    }
}

// Without a window manager the window keeps the normal size it was placed
// with, and the viewer serves that size: it lies inside the window, and its
// last position sideways shows the end of the lines at its right edge.
TEST_F(ViewerWithoutAWindowManager, ServesTheSizeTheWindowKeeps) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        QRect window, viewer;
        std::pair<int, int> end;
        ASSERT_FALSE(newModel(longFile, [&](frmNewF30& shown) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
            window = shown.rect();
            viewer = fixedChild("FileSel_fraBorder")->geometry();
            end = sidewaysEnd();
            click("StartBottom_cmdCancel");
        }));
        EXPECT_TRUE(window.contains(viewer));
        EXPECT_NEAR(end.first, end.second, 2);
    }
}

} // namespace
} // namespace ambrel::testing
