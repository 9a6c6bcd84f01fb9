#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ambrel::bench {

// CPU time in nanoseconds (user and system) spent by this process so far.
std::int64_t processCpuNs();

// Runs a program to its end and returns the CPU time its process spent;
// fails the benchmark run (std::runtime_error) when it does not exit with 0.
std::int64_t runProgramCpuNs(const std::vector<std::string>& argv);

// The CPU time spent so far by a PostgreSQL server: its postmaster with every
// process it has reaped (the backends of finished connections) and every
// process still running under it. The server is the one libpq's PG*
// variables name; it must run on this machine.
class ServerCpu {
public:
    ServerCpu();
    std::int64_t ns() const;

private:
    int postmaster_ = 0;
};

} // namespace ambrel::bench
