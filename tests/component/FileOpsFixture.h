#pragma once

#include "platform/testing/ScriptedPlatform.h"
#include "tests/support/TempFolder.h"

#include <ambrel/Ambrel.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace ambrel::testing {

// A designer on the scripted port, in a fresh folder; the working directory
// that loads change is put back afterwards.
class FileOpsTest : public ::testing::Test {
protected:
    FileOpsTest()
        : startFolder_(std::filesystem::current_path()) {}
    ~FileOpsTest() override { std::filesystem::current_path(startFolder_); }

    static constexpr const char* DirtyQuestion =
        "The model has changed.\r\rDo you want to save the changes?";

    ScriptedPlatform platform;
    ScopedPlatform scope{platform};
    TempFolder dir;
    Ambrel designer;

private:
    std::filesystem::path startFolder_;
};

} // namespace ambrel::testing
