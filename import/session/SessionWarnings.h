#pragma once

#include "import/ImportRunOptions.h"

#include <ambrel/ImportSession.h>

#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace ambrel::import {

// The warnings of one session, kept up to a bound, and safe to read from
// another thread while the run adds to them. While records are read one by
// one, a warning about a value is placed on the first record from then on
// that has that field's value empty: the value it did not convert.
class SessionWarnings {
public:
    explicit SessionWarnings(std::vector<std::string> columns);

    void add(const Warning& warning);
    // A record as it is handed out, in output order.
    void recordWritten(std::span<const std::string> values);
    std::vector<ImportWarning> snapshot() const;

private:
    // A warning not placed within this many records concerns none of them.
    static constexpr std::uint64_t PlacingReach = 1000;

    struct Pending {
        std::size_t warning;
        int column;
        std::uint64_t since;
    };

    int columnOf(const std::string& field) const;

    mutable std::mutex mutex_;
    std::vector<std::string> columns_;
    std::vector<ImportWarning> kept_;
    std::vector<Pending> pending_;
    std::uint64_t records_ = 0;
};

} // namespace ambrel::import
