#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include <linux/capability.h>

namespace ambrel::testing {

// Root passes every permission check, so a folder without write permission
// stops nobody. While this guard lives, the calling thread does without the
// capabilities that override file permissions and is refused like any user.
class PermissionChecksEnforced {
public:
    PermissionChecksEnforced();
    ~PermissionChecksEnforced();
    PermissionChecksEnforced(const PermissionChecksEnforced&) = delete;
    PermissionChecksEnforced& operator=(const PermissionChecksEnforced&) = delete;

private:
    __user_cap_data_struct saved_[2]{};
    bool changed_ = false;
};

// A tiny file system of its own (tmpfs) mounted on a folder for the calling
// thread only, which fill() makes full. Mounting needs root or an unprivileged
// user namespace; mounted() tells whether it worked and failure() why not.
class SmallDisk {
public:
    explicit SmallDisk(std::filesystem::path mountPoint);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& failure() const { return failure_; }
    // Takes up every free block with a filler file.
    void fill() const;

private:
    std::filesystem::path mountPoint_;
    bool mounted_ = false;
    std::string failure_;
};

// How a child process ended.
struct ChildEnd {
    bool signalled = false;
    int code = 0; // the exit code, or the signal when signalled
};

// Runs work in a child process, which may crash or exit in the middle of it,
// and waits for its end; a child that runs on past timeoutSeconds is killed.
ChildEnd runInChild(const std::function<void()>& work, int timeoutSeconds = 30);

// The names in a folder, sorted, to show what a failed save left behind.
std::vector<std::string> folderListing(const std::filesystem::path& folder);

} // namespace ambrel::testing
