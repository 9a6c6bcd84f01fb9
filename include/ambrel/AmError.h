#pragma once

#include <ambrel/ambrel_export.h>

#include <stdexcept>
#include <string>

namespace ambrel {

// Failure numbers the component raises; they follow the classic run-time
// error numbers so that hosts that know those see familiar values.
namespace ErrorNumber {
inline constexpr long InvalidProcedureCall = 5;
inline constexpr long Overflow = 6;
inline constexpr long TypeMismatch = 13;
inline constexpr long FileNotFound = 53;
inline constexpr long DiskFull = 61;
inline constexpr long PermissionDenied = 70;
inline constexpr long PathFileAccess = 75;
inline constexpr long PathNotFound = 76;
inline constexpr long InvalidPropertyValue = 380;
// Not a classic number: a marker string with more than 255 significant characters.
inline constexpr long MarkerTooLong = 32001;
// Not a classic number: a list (fields, markers, values) that would pass 32767 entries.
inline constexpr long TooManyEntries = 32002;
// Not a classic number: an import run failed (a bad model or source, a
// destination that refused the records); nothing was written.
inline constexpr long ImportFailed = 32003;
} // namespace ErrorNumber

// The one failure type of the component: a number and a description, as the
// host sees them from Initialize, NewModel and ModifyModel, and as ReportError shows them.
class AMBREL_API AmError : public std::runtime_error {
public:
    AmError(long number, const std::string& description)
        : std::runtime_error(description)
        , number_(number) {}

    long number() const { return number_; }
    std::string description() const { return what(); }

private:
    long number_;
};

} // namespace ambrel
