// The C functions of an import run: a thin layer over ImportSession that
// keeps what it hands out alive until the next call of the same kind.
#include "CVariant.h"
#include "Designer.h"

#include <ambrel/ImportSession.h>
#include <ambrel/ambrel_c.h>

#include <memory>
#include <vector>

using namespace ambrel;
using namespace ambrel::capi;

// The error members share names with ambrel_designer, so guarded and recordFailure work on both.
// values and lengths point into record; warnings is the snapshot ambrel_import_warning_at reads.
// destination and logFile own the texts the summary points to.
struct ambrel_import {
    std::unique_ptr<ImportSession> session;
    long errorNumber = 0;
    std::string errorDescription;
    std::vector<std::string> record;
    std::vector<const char*> values;
    std::vector<std::size_t> lengths;
    std::vector<ImportWarning> warnings;
    std::string destination;
    std::string logFile;
};

namespace {

std::optional<ImportSessionOptions> sessionOptions(const ambrel_import_options* options) {
    ImportSessionOptions taken;
    // NULL options give default session options.
    if (!options)
        return taken;
    // A nonzero count needs an array, and any NULL entry in it rejects the whole set.
    if (options->source_file_count > 0 && !options->source_files)
        return std::nullopt;
    for (std::size_t i = 0; i < options->source_file_count; ++i) {
        if (!options->source_files[i])
            return std::nullopt;
        taken.sourceFiles.emplace_back(options->source_files[i]);
    }
    if (options->database_file)
        taken.databaseFile = options->database_file;
    if (options->connection)
        taken.connection = options->connection;
    if (options->table)
        taken.table = options->table;
    switch (options->append) {
    case AMBREL_APPEND_AS_MODEL:
        // Leaves append at the session options' default.
        break;
    case AMBREL_APPEND_REPLACE:
        taken.append = false;
        break;
    case AMBREL_APPEND_ADD:
        taken.append = true;
        break;
    default:
        return std::nullopt;
    }
    return taken;
}

} // namespace

extern "C" {

ambrel_status ambrel_import_open(ambrel_designer* designer, const ambrel_import_options* options,
                                 ambrel_import** run) {
    // This is checked before guarded, and *run is set to NULL, so any failure leaves the caller
    // holding NULL. guarded itself rejects a NULL designer.
    if (!run)
        return AMBREL_INVALID_ARGUMENT;
    *run = nullptr;
    return guarded(designer, [&](ambrel_designer& d) {
        auto taken = sessionOptions(options);
        if (!taken)
            return AMBREL_INVALID_ARGUMENT;
        // If making the session throws, the unique_ptr frees the half-built run. Ownership passes
        // to the caller only on success, to be freed with ambrel_import_close.
        auto opened = std::make_unique<ambrel_import>();
        opened->session = std::make_unique<ImportSession>(d.component, std::move(*taken));
        *run = opened.release();
        return AMBREL_OK;
    });
}

void ambrel_import_close(ambrel_import* run) {
    try {
        // Deleting NULL does nothing.
        delete run;
    } catch (...) {
    }
}

// Not guarded, so reading the error does not clear it.
ambrel_status ambrel_import_last_error(const ambrel_import* run, long* number, char* buffer,
                                       size_t capacity, size_t* length) {
    if (!run)
        return AMBREL_INVALID_ARGUMENT;
    if (number)
        *number = run->errorNumber;
    return copyText(run->errorDescription, buffer, capacity, length);
}

ambrel_status ambrel_import_column_count(const ambrel_import* run, size_t* count) {
    if (!run || !count)
        return AMBREL_INVALID_ARGUMENT;
    *count = run->session->columns().size();
    return AMBREL_OK;
}

ambrel_status ambrel_import_column_name(const ambrel_import* run, size_t index, const char** name,
                                        size_t* length) {
    if (!run || !name || index >= run->session->columns().size())
        return AMBREL_INVALID_ARGUMENT;
    const std::string& column = run->session->columns()[index];
    *name = column.c_str();
    if (length)
        *length = column.size();
    return AMBREL_OK;
}

ambrel_status ambrel_import_next(ambrel_import* run, const char* const** values,
                                 const size_t** lengths, size_t* count) {
    // These are checked before guarded, which in turn rejects a NULL run.
    if (!values || !lengths || !count)
        return AMBREL_INVALID_ARGUMENT;
    return guarded(run, [&](ambrel_import& r) {
        // A false return means no more records and becomes AMBREL_END.
        if (!r.session->readRecord(r.record))
            return AMBREL_END;
        r.values.clear();
        r.lengths.clear();
        // The pointer arrays are rebuilt for each record, so they stay valid only until the next
        // call replaces record.
        for (const std::string& value : r.record) {
            r.values.push_back(value.c_str());
            r.lengths.push_back(value.size());
        }
        *values = r.values.data();
        *lengths = r.lengths.data();
        *count = r.record.size();
        return AMBREL_OK;
    });
}

ambrel_status ambrel_import_run(ambrel_import* run, ambrel_progress_callback progress,
                                void* user_data, ambrel_import_summary* summary) {
    return guarded(run, [&](ambrel_import& r) {
        std::function<void(const ImportProgress&)> onProgress;
        if (progress) {
            onProgress = [&r, progress, user_data](const ImportProgress& p) {
                // Any nonzero return from the host's progress callback asks the session to cancel.
                if (progress(user_data, p.bytesDone, p.bytesTotal) != 0)
                    r.session->cancel();
            };
        }
        const ImportSummary done = r.session->runToDestination(onProgress);
        // The strings are copied into the run so the summary's pointers outlive this call, until
        // the next run or ambrel_import_close.
        r.destination = done.destination;
        r.logFile = done.logFile;
        if (summary) {
            *summary = ambrel_import_summary{
                done.files,       done.lines, done.records,     done.unmatchedLines,
                done.warnings,    done.bytes, done.rowsWritten, r.destination.c_str(),
                r.logFile.c_str()};
        }
        return AMBREL_OK;
    });
}

ambrel_status ambrel_import_cancel(ambrel_import* run) {
    if (!run)
        return AMBREL_INVALID_ARGUMENT;
    // Any thread may call this: it keeps no failure on the run.
    try {
        // cancel leaves errorNumber and errorDescription alone, so it does not race with a failure
        // being recorded by a call on another thread.
        run->session->cancel();
        return AMBREL_OK;
    } catch (...) {
        return AMBREL_FAILED;
    }
}

ambrel_status ambrel_import_warning_count(ambrel_import* run, size_t* count) {
    if (!count)
        return AMBREL_INVALID_ARGUMENT;
    return guarded(run, [&](ambrel_import& r) {
        // A snapshot copy: ambrel_import_warning_at reads only this copy. Before the first count
        // call it is empty, so every index is rejected.
        r.warnings = r.session->warnings();
        *count = r.warnings.size();
        return AMBREL_OK;
    });
}

ambrel_status ambrel_import_warning_at(const ambrel_import* run, size_t index,
                                       ambrel_import_warning* warning) {
    if (!run || !warning || index >= run->warnings.size())
        return AMBREL_INVALID_ARGUMENT;
    // The pointers refer to strings in the snapshot and stay valid until the next warning count or
    // ambrel_import_close.
    const ImportWarning& w = run->warnings[index];
    *warning = ambrel_import_warning{w.file.c_str(), w.line,   w.field.c_str(), w.message.c_str(),
                                     w.text.c_str(), w.record, w.column};
    return AMBREL_OK;
}

} // extern "C"
