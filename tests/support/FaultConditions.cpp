/*
 * Sets up failing conditions for tests. It provides a guard that drops the capabilities that pass
 * file permission checks, a small tmpfs mounted in a mount namespace of the calling thread and
 * filled on demand, a runner for work in a forked child under a timeout, and a sorted folder
 * listing. Mounting first tries a plain mount namespace, then falls back to a user namespace that
 * maps the caller's ids to themselves.
 */
#include "FaultConditions.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace ambrel::testing {

namespace {

// All three capabilities are numbered below 32, so they sit in the first of the two capability
// words.
constexpr unsigned OverridingCapabilities =
    (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

bool capabilities(__user_cap_data_struct (&data)[2], bool set) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    // With the version 3 header a call reads or writes both 32-bit words; pid 0 means the calling
    // thread.
    return ::syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

std::string describe(const char* step) {
    // Reads errno, so it must come right after the failing call.
    return std::string(step) + ": " + std::strerror(errno);
}

void writeProcFile(const char* name, const std::string& text) {
    std::ofstream(name) << text;
}

// A user namespace in which this process keeps its own user and group ids.
bool enterUserNamespace() {
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    // An unprivileged process may write gid_map only after setgroups is denied.
    writeProcFile("/proc/self/setgroups", "deny");
    writeProcFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1");
    writeProcFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1");
    return true;
}

// A mount namespace of this thread's own, so the test's mounts are seen by
// nobody else. Root may make one directly; any other user needs a user
// namespace first.
bool enterOwnMountNamespace(std::string& failure) {
    // Root can unshare the mount namespace alone; otherwise the user namespace is entered, which
    // brings a new mount namespace with it.
    if (::unshare(CLONE_NEWNS) != 0 && !enterUserNamespace()) {
        failure = describe("unshare");
        return false;
    }
    // Mounts made from now on must not spread back to the system's namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        failure = describe("mount --make-rprivate /");
        return false;
    }
    return true;
}

} // namespace

PermissionChecksEnforced::PermissionChecksEnforced() {
    if (!capabilities(saved_, false))
        return;
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    reduced[0].effective &= ~OverridingCapabilities;
    // True only when an overriding capability was effective and capset succeeded, so otherwise the
    // destructor restores nothing.
    changed_ = reduced[0].effective != saved_[0].effective && capabilities(reduced, true);
}

PermissionChecksEnforced::~PermissionChecksEnforced() {
    if (changed_)
        capabilities(saved_, true);
}

SmallDisk::SmallDisk(fs::path mountPoint)
    : mountPoint_(std::move(mountPoint)) {
    fs::create_directories(mountPoint_);
    if (!enterOwnMountNamespace(failure_))
        return;
    if (::mount("ambrel-test", mountPoint_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                "size=64k,mode=0777") != 0) {
        failure_ = describe("mount tmpfs");
        return;
    }
    mounted_ = true;
}

SmallDisk::~SmallDisk() {
    if (mounted_)
        ::umount2(mountPoint_.c_str(), MNT_DETACH);
}

void SmallDisk::fill() const {
    const int fd = ::open((mountPoint_ / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0)
        return;
    const std::vector<char> block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    // Whatever is left is smaller than a block: take it byte by byte.
    while (::write(fd, block.data(), 1) > 0) {
    }
    ::close(fd);
}

ChildEnd runInChild(const std::function<void()>& work, int timeoutSeconds) {
    const pid_t child = ::fork();
    // The child ends with _exit(0) once work returns, running no exit handlers or static
    // destructors of the copied test process.
    if (child == 0) {
        work();
        ::_exit(0);
    }
    // A failed fork is reported as signalled with code -1.
    if (child < 0)
        return {true, -1};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    // Polls every 10 ms; past the deadline the child is killed and reaped, so it ends as signalled
    // by SIGKILL.
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (WIFSIGNALED(status))
        return {true, WTERMSIG(status)};
    return {false, WEXITSTATUS(status)};
}

std::vector<std::string> folderListing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Sorted because directory_iterator yields entries in no set order.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace ambrel::testing
