// The text viewer's save dies part-way: the file it was replacing is whole.
#include "tests/support/FaultConditions.h"

#include "services/ui/TextFile.h"
#include "tests/support/TempFolder.h"

#include <csignal>
#include <string>

#include <sys/resource.h>

namespace ambrel::testing {
namespace {

// Runs the save in a child process that is killed part-way through writing, then checks the file
// from the parent.
TEST(TextFileCrash, KilledWhileWritingLeavesThePreviousFile) {
    TempFolder dir;
    const std::string name = dir.write("notes.txt", "the previous text\r\n");
    const ChildEnd end = runInChild([&] {
        // No core file from a child that is meant to die.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        rlimit tiny{};
        ::getrlimit(RLIMIT_FSIZE, &tiny);
        // Soft file size limit of 8 bytes, so the 100000-byte write passes it almost at once.
        tiny.rlim_cur = 8;
        ::setrlimit(RLIMIT_FSIZE, &tiny);
        // The default action for SIGXFSZ kills the child mid-write, as a crash would.
        std::signal(SIGXFSZ, SIG_DFL);
        WriteTextFile(name, std::string(100000, 'x'));
    });
    EXPECT_TRUE(end.signalled);
    EXPECT_EQ(end.code, SIGXFSZ);
    // The previous content is still whole after the kill.
    EXPECT_EQ(readBytes(name), "the previous text\r\n");

    // A later save from the parent still succeeds and replaces the content.
    WriteTextFile(name, "the next text\r\n");
    EXPECT_EQ(readBytes(name), "the next text\r\n");
}

} // namespace
} // namespace ambrel::testing
