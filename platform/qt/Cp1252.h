#pragma once

#include <QString>

#include <string>

namespace ambrel {

// The one crossing between the component's 8-bit Windows-1252 texts and Qt.
// Every byte maps to one character and back: the five bytes that Windows-1252
// leaves undefined map to the control characters of the same code.
QString toQString(const std::string& text);
// Characters that Windows-1252 cannot hold become '?'.
std::string fromQString(const QString& text);

} // namespace ambrel
