/*
 * Turns a caught exception into a number and a description, and shows it to the user as an error
 * report. DescribeFailure rethrows the stored exception and takes the first handler that matches,
 * so AmError and system_error are caught before the broader std::exception. ReportError reads
 * std::current_exception, so it describes the exception being handled when it is called.
 */
#include "ErrorReport.h"

#include "basAm.h"

#include "platform/Platform.h"

#include <ambrel/AmError.h>

#include <cerrno>
#include <new>
#include <system_error>

namespace ambrel {

namespace {

constexpr long OutOfMemory = 7;
constexpr long InternalError = 51;

long fileErrorNumber(const std::error_code& code) {
    // Error codes from other categories, such as stream errors, would be misread by the errno
    // names below, so they all count as a general access failure.
    if (code.category() != std::generic_category() && code.category() != std::system_category())
        return ErrorNumber::PathFileAccess;
    switch (code.value()) {
    case ENOSPC:
    case EDQUOT:
        return ErrorNumber::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
        return ErrorNumber::PermissionDenied;
    case ENOENT:
        return ErrorNumber::FileNotFound;
    case ENOTDIR:
        return ErrorNumber::PathNotFound;
    default:
        return ErrorNumber::PathFileAccess;
    }
}

} // namespace

FailureDescription DescribeFailure(const std::exception_ptr& failure) {
    // Called outside a handler, current_exception gives a null pointer, and the report then shows
    // number 0 with an empty description.
    if (!failure)
        return {};
    try {
        std::rethrow_exception(failure);
    } catch (const AmError& e) {
        return {e.number(), e.description()};
    } catch (const std::system_error& e) {
        // A stream failure's own text is more telling than its category's.
        const bool systemCode = e.code().category() == std::generic_category() ||
                                e.code().category() == std::system_category();
        return {fileErrorNumber(e.code()), systemCode ? e.code().message() : e.what()};
    } catch (const std::bad_alloc&) {
        return {OutOfMemory, "Out of memory"};
    } catch (const std::exception& e) {
        return {InternalError, e.what()};
    } catch (...) {
        return {InternalError, "Internal error"};
    }
}

void ReportError(const std::string& module) {
    const FailureDescription failure = DescribeFailure(std::current_exception());
    const std::string text = "Error " + std::to_string(failure.number) + " in module " + module +
                             "\r\r" + failure.description;
    try {
        currentPlatform().messageBox(text, "Ambrel Application Error", MessageButtons::YesNo);
    } catch (...) {
        // The reporter itself never fails; a message that cannot be shown is dropped.
    }
}

} // namespace ambrel
