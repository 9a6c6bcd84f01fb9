/*
 * Makes a fresh folder under the system temp folder, writes test files into it, and removes it
 * with its contents on destruction.
 */
#include "TempFolder.h"

#include <fstream>
#include <stdexcept>

#include <unistd.h>

namespace ambrel::testing {

TempFolder::TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "ambrel-source-XXXXXX").string();
    // mkdtemp fills in the XXXXXX part in place, so pattern then holds the made folder's name.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temp folder");
    folder_ = pattern;
}

TempFolder::~TempFolder() {
    // The error_code overload keeps a failed removal from throwing.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::string TempFolder::path(const std::string& name) const {
    return (folder_ / name).string();
}

std::string TempFolder::write(const std::string& name, std::string_view bytes) const {
    const std::string file = path(name);
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

} // namespace ambrel::testing
