#pragma once

#include <CLI/CLI.hpp>

namespace ambrel::cli {

// Exit statuses of every command.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailure = 1; // loading or saving failed; the reason is on stderr
inline constexpr int ExitUsage = 2;

// Each command lives in its own file: its add function adds the subcommand
// to the app, and the subcommand's callback stores its exit status.
void addShowCommand(CLI::App& app, int& exitStatus);
void addConvertCommand(CLI::App& app, int& exitStatus);
void addMatchCommand(CLI::App& app, int& exitStatus);
void addSplitCommand(CLI::App& app, int& exitStatus);
void addImportCommand(CLI::App& app, int& exitStatus);

} // namespace ambrel::cli
