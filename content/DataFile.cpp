/*
 * Locates the data folder and turns JSON files into values or failure texts. Path builds on
 * Folder, and Read hands the whole file's text to Parse, which turns the parser's exceptions into
 * failed results.
 */
#include "content/DataFile.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace content {
namespace {

// Follows Linux's link to the running program. If that fails the path is empty, and Folder then
// yields plain "data", relative to the working directory.
std::filesystem::path ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

}  // namespace

std::filesystem::path DataFile::Folder() {
    // A variable set to an empty string counts as unset. The folder isn't checked here, so a wrong
    // one shows up only when a file is read.
    if (const char* override = std::getenv("STORE_DATA_DIR"); override && *override) return override;
    const std::filesystem::path source(STORE_DATA_DIR);
    std::error_code error;
    if (std::filesystem::is_directory(source, error)) return source;
    return ExecutableFolder() / "data";
}

std::filesystem::path DataFile::Path(std::string_view fileName) {
    return Folder() / fileName;
}

rt::Result<rt::Json> DataFile::Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) return rt::Result<rt::Json>::Failure("cannot read the data file " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path.filename().string());
}

rt::Result<rt::Json> DataFile::Parse(std::string_view text, std::string_view source) {
    // The JSON library reports bad text (and numbers beyond a float) only by exception; they end here,
    // as does a key given twice in one object.
    try {
        return rt::ParseJson(text);
    } catch (const rt::JsonDuplicateKey& error) {
        return rt::Result<rt::Json>::Failure(std::string(source) + ": " + error.what());
    } catch (const rt::Json::exception& error) {
        return rt::Result<rt::Json>::Failure(std::string(source) + ": not valid JSON (" + error.what() + ")");
    }
}

}  // namespace content
