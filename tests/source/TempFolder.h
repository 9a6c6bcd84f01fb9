#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ambrel::testing {

// A fresh folder under the system temp folder, removed with its files.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Writes bytes to a file of the folder and returns its full name.
    std::string write(const std::string& name, std::string_view bytes) const;
    std::string path(const std::string& name) const;

private:
    std::filesystem::path folder_;
};

} // namespace ambrel::testing
