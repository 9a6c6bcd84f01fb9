#pragma once

#include <ambrel/AmError.h>
#include <ambrel/Ambrel.h>
#include <ambrel/ambrel.h>

#include <cstdint>
#include <exception>
#include <new>
#include <optional>
#include <string>

// The designer behind a C handle: the component object, the failure of the
// last call and the last result, kept for ambrel_last_error and ambrel_last_result.
struct ambrel_designer {
    ambrel::Ambrel component;
    long errorNumber = 0;
    std::string errorDescription;
    ambrel::Variant lastResult;
};

namespace ambrel::capi {

// Failure numbers of the C boundary itself, from the classic run-time numbers.
inline constexpr long OutOfMemory = 7;
inline constexpr long InternalError = 51;

// Keeps a failure for ambrel_last_error (or the last error of another handle
// with the same two members); a failure to keep it is dropped, as nothing may
// leave the C boundary.
template <typename Handle>
void recordFailure(Handle& handle, long number, const char* description) noexcept {
    handle.errorNumber = number;
    try {
        handle.errorDescription = description;
    } catch (...) {
        handle.errorDescription.clear();
    }
}

// Runs one call on a handle for a C caller: clears the last failure, and
// turns every exception into AMBREL_FAILED with its number and description kept.
template <typename Handle, typename Call> ambrel_status guarded(Handle* handle, Call&& call) {
    if (!handle)
        return AMBREL_INVALID_ARGUMENT;
    recordFailure(*handle, 0, "");
    try {
        return call(*handle);
    } catch (const AmError& e) {
        recordFailure(*handle, e.number(), e.what());
    } catch (const std::bad_alloc&) {
        recordFailure(*handle, OutOfMemory, "Out of memory");
    } catch (const std::exception& e) {
        recordFailure(*handle, InternalError, e.what());
    } catch (...) {
        recordFailure(*handle, InternalError, "Internal error");
    }
    return AMBREL_FAILED;
}

// What a member gives back, into the caller's outputs; NULL outputs are skipped.
inline ambrel_status giveBoolean(bool value, std::int16_t* out) {
    if (out)
        *out = value ? -1 : 0;
    return AMBREL_OK;
}

inline ambrel_status giveInteger(std::int16_t value, std::int16_t* out) {
    if (out)
        *out = value;
    return AMBREL_OK;
}

ambrel_status giveResult(ambrel_designer& designer, Variant value, ambrel_result* out);
ambrel_status giveText(ambrel_designer& designer, std::string text, char* buffer,
                       std::size_t capacity, std::size_t* length);

// A text the caller passed; std::nullopt for a NULL pointer with a length.
std::optional<std::string> textArgument(const char* text, std::size_t length);

} // namespace ambrel::capi
