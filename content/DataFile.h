#pragma once
// The data files the scenes are built from (catalogue, layouts), in one folder: the one named by the
// environment variable STORE_DATA_DIR when it is set, else the source tree's data/ folder the build was
// made from, else a data/ folder next to the executable.

#include <filesystem>
#include <string_view>

#include "runtime/core/Json.h"
#include "runtime/core/Result.h"

namespace content {

class DataFile {
public:
    static std::filesystem::path Folder();
    // The file of that name in the data folder.
    static std::filesystem::path Path(std::string_view fileName);
    // Reads and parses a JSON file; failure names the file and says what went wrong.
    static rt::Result<rt::Json> Read(const std::filesystem::path& path);
    // Parses JSON text; failure names `source` and the place of the syntax error, or the object that has
    // a key twice and the key.
    static rt::Result<rt::Json> Parse(std::string_view text, std::string_view source);
};

}  // namespace content
