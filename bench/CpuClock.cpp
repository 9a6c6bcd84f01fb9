/*
 * Measures CPU time in nanoseconds for three things: this process through getrusage, a spawned
 * program through the rusage that wait4 returns, and a PostgreSQL server by summing /proc stat
 * times. ServerCpu finds the postmaster pid once, at construction. Each ns() call then scans /proc
 * anew, so callers subtract two readings.
 */
#include "CpuClock.h"

#include <libpq-fe.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace ambrel::bench {

namespace {

std::int64_t ns(const timeval& t) {
    // Example: 1 s plus 500000 µs gives 1,500,000,000 ns.
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 +
           static_cast<std::int64_t>(t.tv_usec) * 1000;
}

struct ProcessTimes {
    int parent = 0;
    std::int64_t own = 0;      // utime + stime
    std::int64_t children = 0; // cutime + cstime of reaped children
};

// Fields of /proc/PID/stat after the command name: state, ppid, ... utime is
// the 14th field of the line, so the 12th after the name.
bool readTimes(int pid, ProcessTimes& times) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line))
        return false;
    // The command name is in parentheses and may hold spaces or ')', so parsing starts two
    // characters after the last ')'.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string state;
    long long skip = 0, utime = 0, stime = 0, cutime = 0, cstime = 0;
    fields >> state >> times.parent;
    for (int i = 0; i < 9; ++i)
        fields >> skip;
    fields >> utime >> stime >> cutime >> cstime;
    // Converts clock ticks to nanoseconds. At 100 ticks per second one tick is 10,000,000 ns, so
    // 250 ticks of utime give 2.5 s.
    const std::int64_t tick = 1'000'000'000 / ::sysconf(_SC_CLK_TCK);
    times.own = (utime + stime) * tick;
    times.children = (cutime + cstime) * tick;
    return true;
}

} // namespace

std::int64_t processCpuNs() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return ns(usage.ru_utime) + ns(usage.ru_stime);
}

std::int64_t runProgramCpuNs(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t child = 0;
    // posix_spawnp searches PATH for args[0]. The pointers in args point into argv's strings,
    // which outlive the call.
    if (::posix_spawnp(&child, args[0], nullptr, nullptr, args.data(), environ) != 0)
        throw std::runtime_error("cannot start " + argv[0]);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(argv[0] + " failed");
    return ns(usage.ru_utime) + ns(usage.ru_stime);
}

ServerCpu::ServerCpu() {
    PGconn* conn = PQconnectdb("");
    PGresult* r = PQexec(conn, "SHOW data_directory");
    if (PQresultStatus(r) == PGRES_TUPLES_OK) {
        // The first value in postmaster.pid is the postmaster's pid.
        std::ifstream pidFile(std::filesystem::path(PQgetvalue(r, 0, 0)) / "postmaster.pid");
        pidFile >> postmaster_;
    }
    PQclear(r);
    PQfinish(conn);
    // postmaster_ stays 0 when the query fails or the file cannot be read.
    if (postmaster_ == 0)
        throw std::runtime_error("no PostgreSQL server on this machine");
}

std::int64_t ServerCpu::ns() const {
    std::int64_t total = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        // Only entries whose names are all digits are processes.
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        ProcessTimes times;
        const int pid = std::stoi(name);
        // A process that ended between the listing and the read is skipped.
        if (!readTimes(pid, times))
            continue;
        // The postmaster also counts its reaped children. Its live children count only their own
        // time, and their descendants are not counted.
        if (pid == postmaster_)
            total += times.own + times.children;
        else if (times.parent == postmaster_)
            total += times.own;
    }
    return total;
}

} // namespace ambrel::bench
