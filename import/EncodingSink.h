#pragma once

#include "import/RecordSink.h"
#include "import/TextBuffer.h"

#include <span>
#include <string>
#include <string_view>

namespace ambrel::import {

// Turns records into the bytes a text sink writes. Encoding changes nothing
// in the encoder, so any number of threads may encode at once (after the
// sink's begin).
class RecordEncoder {
public:
    virtual ~RecordEncoder() = default;
    // Appends the bytes of one record (values as RecordSink::write takes them).
    virtual void encode(std::span<const std::string> values, TextBuffer& out) const = 0;
};

// A sink that writes records as bytes: a run may encode records where it
// reads them, on other threads, and hand over only the bytes, in record
// order. Writing encoded records is the same as writing the records.
class EncodingSink : public RecordSink {
public:
    virtual const RecordEncoder& encoder() const = 0;
    // The bytes of whole records that encoder() made.
    virtual void writeEncoded(std::string_view records) = 0;

    EncodingSink* encoding() override { return this; }
};

} // namespace ambrel::import
