/*
 * Shared base for the viewer tests. Each test gets its own scratch folder and a scripted platform
 * installed for its lifetime through ScopedPlatform. On teardown every frmTextEditor that is still
 * a top-level window is deleted, and then the folder is removed. Helpers build paths, write and
 * read files byte for byte, list the visible viewers and build the expected error box for a
 * description.
 */
#pragma once

#include "platform/testing/ScriptedPlatform.h"
#include "services/ui/frmTextEditor.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace ambrel {

// A scratch folder for the files a viewer loads and saves, and the scripted
// port that answers its dialogs and records its message boxes.
class ViewerFixture : public ::testing::Test {
protected:
    ViewerFixture() {
        // The process id and test name make the folder unique to each test run.
        folder = std::filesystem::temp_directory_path() /
                 ("ambrel-viewer-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    ~ViewerFixture() override {
        // Deleting a window also deletes its menus, which are top-level too.
        std::vector<QPointer<frmTextEditor>> viewers;
        // Pointers are collected first so the loop does not delete while walking the top-level
        // list. QPointer then gives null for any viewer already gone, which delete ignores.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* viewer = qobject_cast<frmTextEditor*>(w))
                viewers.emplace_back(viewer);
        }
        for (const QPointer<frmTextEditor>& viewer : viewers)
            delete viewer.data();
        std::error_code ec;
        // Errors go to ec, so teardown never throws.
        std::filesystem::remove_all(folder, ec);
    }

    std::string path(const std::string& name) const { return (folder / name).string(); }
    // Returns the full path, so a test can hand it straight to a viewer.
    std::string write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
        return path(name);
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // The viewer windows on screen.
    static std::vector<frmTextEditor*> shownViewers() {
        std::vector<frmTextEditor*> shown;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // Only visible windows count, so closed ones waiting for deletion are left out.
            if (auto* viewer = qobject_cast<frmTextEditor*>(w); viewer && viewer->isVisible())
                shown.push_back(viewer);
        }
        return shown;
    }

    testing::RecordedMessage errorBox(const std::string& description) const {
        // The error box every viewer failure is expected to show: this caption and a single OK
        // button.
        return {description, "Text Editor Error", MessageButtons::Ok};
    }

    std::filesystem::path folder;
    testing::ScriptedPlatform platform;
    // Declared after platform, so it is built after it and destroyed before it.
    testing::ScopedPlatform scoped{platform};
};

} // namespace ambrel
