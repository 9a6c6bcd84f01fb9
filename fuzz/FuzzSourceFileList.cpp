// Builds the source file list from arbitrary SourceFile texts in a folder of
// a few files, and walks it to its end.
#include "model/AmModel.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::string& scratchFolder() {
    static const std::string folder = "/tmp/fuzz_sourcelist_" + std::to_string(::getpid());
    return folder;
}

void makeFolderOfFiles() {
    const std::string& folder = scratchFolder();
    ::mkdir(folder.c_str(), 0700);
    for (const char* name : {"a.txt", "b.txt", "ab.csv", "sub/c.txt"}) {
        const std::string path = folder + "/" + name;
        ::mkdir((folder + "/sub").c_str(), 0700);
        if (std::FILE* f = std::fopen(path.c_str(), "w"))
            std::fclose(f);
    }
    if (::chdir(folder.c_str()) != 0)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    makeFolderOfFiles();
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(scratchFolder(), ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ambrel::AmModel model;
    model.SourceFile.assign(reinterpret_cast<const char*>(data), size);
    std::string name = model.SourceFileFirst();
    // Every name is listed once, so the walk ends after the listed names.
    for (int listed = 0; !name.empty(); ++listed) {
        if (listed > 10000)
            std::abort();
        name = model.SourceFileNext();
    }
    return 0;
}
