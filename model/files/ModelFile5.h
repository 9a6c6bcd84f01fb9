#pragma once

#include "ModelFileLines.h"
#include "SafeFileWrite.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ambrel {

class AmModel;

inline constexpr const char* Model4Header = "[Ambrel Model]";
inline constexpr const char* Model5Header = "[Ambrel 5 Model]";

// 4 or 5 by the first line (spaces trimmed), else 0; the file is left at its
// start. Throws AmError when the file is empty.
int GetModelFileVersion(ModelFileLines& file);

// The version 5 text of a model: the header, the stamp items (save time from
// the platform clock, writer version, the process's software name and key),
// then the parameter block, one block per marker and one per field, each item
// read through the model's index getters. Every line ends with CR LF.
std::string Model5Text(const AmModel& model);

// Writes the model to the named file in version 5 without ever destroying the
// file that was there (see WriteFileSafely). Returns the name, or an empty
// text after telling the user why: "Error while saving to file ..." when the
// file cannot be created, the error report of AmModel.SaveModel5File for any
// later failure. Setting the model's ModelFile is left to the caller, which
// owns the dirty flag. write replaces the system's write step (tests only).
std::string SaveModel5File(const AmModel& model, const std::string& name,
                           const WriteCall& write = nullptr);

// Reads a version 5 file, positioned at its start, into a fresh model through
// the index setters. False (no message) when the first line is not exactly the
// version 5 header.
bool LoadModel5File(AmModel& model, ModelFileLines& file);

struct Model5Item {
    std::int16_t id = 0;
    std::string value;
};

// One item: the id before the first comma and the value after it; a quoted
// value runs on over further lines until its closing quote, and comes back
// with its doubled quotes undoubled. Nothing for a line without a comma or
// with an id that is no number.
std::optional<Model5Item> ReadModel5Item(ModelFileLines& file);

} // namespace ambrel
