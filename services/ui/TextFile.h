#pragma once

#include <string>

namespace ambrel {

// The plain text files of the text viewer, as 8-bit bytes. Failures throw
// AmError with a description the viewer shows to the user.

std::string ReadTextFile(const std::string& name);

// Writes to a temporary file in the same folder and renames it over the file
// only when every byte is on disk, so a failed write leaves the previous file
// as it was. A read-only file is refused, and a replaced file keeps its mode.
void WriteTextFile(const std::string& name, const std::string& bytes);

// The viewer edits text with "\n" breaks only; a file keeps the line end of
// its first break (CR LF for a file without breaks).
std::string LineEndOf(const std::string& bytes);
std::string ToEditorBreaks(const std::string& bytes);
std::string ToFileBreaks(const std::string& text, const std::string& lineEnd);

} // namespace ambrel
