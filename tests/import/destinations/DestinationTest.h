#pragma once

#include "Backend.h"

#include <ambrel/AmError.h>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace ambrel::testing {

using Records = std::vector<std::vector<std::string>>;

// The database a run of the shared destination cases writes into.
struct BackendKind {
    const char* name;
    std::unique_ptr<Backend> (*make)();
};

inline void PrintTo(const BackendKind& kind, std::ostream* out) {
    *out << kind.name;
}

inline std::string backendName(const ::testing::TestParamInfo<BackendKind>& info) {
    return info.param.name;
}

// A test that writes records through a destination sink into a backend's
// database and looks at the result directly.
class DestinationTest : public ::testing::TestWithParam<BackendKind> {
protected:
    void SetUp() override {
        db = GetParam().make();
        if (!db->available())
            GTEST_SKIP() << "no database server here; the test command runs these under "
                            "pg_virtualenv";
    }

    static import::TableOptions table(const std::string& name, bool append = false,
                                      const std::string& where = {}) {
        import::TableOptions options;
        options.table = name;
        options.append = append;
        options.where = where;
        return options;
    }

    // Writes the records through a fresh sink and commits; returns the sink.
    std::unique_ptr<import::DatabaseSink> run(const import::TableOptions& options,
                                              const std::vector<import::Column>& columns,
                                              const Records& records) {
        auto sink = db->sink(options);
        sink->begin(columns);
        for (const auto& record : records)
            sink->write(record);
        sink->commit();
        return sink;
    }

    // The same run, expected to fail: the failure's text (the sink rolls back
    // as the engine would have it).
    std::string failingRun(const import::TableOptions& options,
                           const std::vector<import::Column>& columns, const Records& records) {
        auto sink = db->sink(options);
        try {
            sink->begin(columns);
            for (const auto& record : records)
                sink->write(record);
            sink->commit();
        } catch (const AmError& e) {
            EXPECT_EQ(e.number(), ErrorNumber::ImportFailed);
            sink->rollback();
            return e.what();
        }
        ADD_FAILURE() << "the run succeeded";
        return {};
    }

    std::unique_ptr<Backend> db;
};

} // namespace ambrel::testing
