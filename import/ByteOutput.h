#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace ambrel::import {

// Where a text writer's bytes go. commit makes them final; rollback removes
// what can be removed. Write failures throw AmError (ImportFailed).
class ByteOutput {
public:
    virtual ~ByteOutput() = default;
    virtual void write(std::string_view bytes) = 0;
    virtual void commit() = 0;
    virtual void rollback() noexcept = 0;
};

// Standard output (or any open descriptor that the output does not own).
std::unique_ptr<ByteOutput> descriptorOutput(int fd, std::string name);

// A file that appears whole or not at all: the bytes go to a temporary file
// in the same folder, renamed over the name on commit and removed on
// rollback (or when the output ends uncommitted). A device, pipe or socket of
// that name is written into as it stands: a rename over it would put a plain
// file in its place.
std::unique_ptr<ByteOutput> atomicFileOutput(const std::string& file);

// Drops every byte (benchmarks).
std::unique_ptr<ByteOutput> nullOutput();

} // namespace ambrel::import
