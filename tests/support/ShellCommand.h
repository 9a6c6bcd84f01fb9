#pragma once

#include "tests/support/TempFolder.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include <sys/wait.h>

namespace ambrel::testing {

// An argument quoted for the shell, whatever bytes it holds.
inline std::string shellQuoted(const std::string& arg) {
    std::string q = "'";
    for (char c : arg)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

struct CommandResult {
    int status = -1; // the exit code, or -1 when the command did not exit normally
    std::string out;
};

// Runs a shell command line and collects its standard output.
inline CommandResult runShellCommand(const std::string& command) {
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return {};
    CommandResult result;
    char block[65536];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, pipe)) > 0;)
        result.out.append(block, n);
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs program with the arguments (already quoted for the shell) in folder;
// its standard error passes through errorFile.
inline ToolRun runInFolder(const std::string& program, const std::filesystem::path& folder,
                           const std::string& arguments, const std::string& errorFile) {
    const std::string command = "cd " + shellQuoted(folder.string()) + " && " +
                                shellQuoted(program) + ' ' + arguments + " 2>" +
                                shellQuoted(errorFile);
    const CommandResult run = runShellCommand(command);
    return {run.status, run.out, readBytes(errorFile)};
}

} // namespace ambrel::testing
