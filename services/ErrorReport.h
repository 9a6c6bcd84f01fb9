#pragma once

#include <exception>
#include <string>

namespace ambrel {

// A failure as the user is shown it: a number and a description.
struct FailureDescription {
    long number = 0;
    std::string description;
};

// Describes a caught failure: an AmError gives its own number and
// description; a system or stream failure gives the classic file-error number
// that fits it (61 disk full, 70 permission denied, 53 file not found,
// 76 path not found, 75 any other file access failure) and the system's
// description; anything else is an internal error.
FailureDescription DescribeFailure(const std::exception_ptr& failure);

} // namespace ambrel
