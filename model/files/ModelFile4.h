#pragma once

#include "ModelFileLines.h"

#include <string>

namespace ambrel {

class AmModel;

// Reads a version 4 file (sections of Key=Value lines), positioned at its
// start, into a fresh model. False when the header is not accepted; the
// reason has then been shown. A Version other than 4.0 is reported and the
// model is still read; values a strict conversion rejects restart their
// section at the next line, as the format has always been read.
bool LoadModel4File(AmModel& model, ModelFileLines& file);

// One line split at its first "=": the key trimmed of spaces, the value as it
// stands. A line without "=" is all key.
struct KeyLine {
    std::string key;
    std::string value;
};
KeyLine ReadKeyLine(ModelFileLines& file);

} // namespace ambrel
