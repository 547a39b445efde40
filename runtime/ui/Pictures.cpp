/*
 * Stores picture definitions in one process-wide map, built on first use.
 */
#include "runtime/ui/Pictures.h"

#include <map>

namespace rt {
namespace {

// The transparent comparator lets Find search by string_view without building a string.
std::map<std::string, std::vector<PictureShape>, std::less<>>& Library() {
    static std::map<std::string, std::vector<PictureShape>, std::less<>> pictures;
    return pictures;
}

}  // namespace

void Pictures::Define(std::string name, std::vector<PictureShape> shapes) {
    // Defining a name again replaces its shapes, also behind pointers Find returned.
    Library()[std::move(name)] = std::move(shapes);
}

const std::vector<PictureShape>* Pictures::Find(std::string_view name) {
    const auto found = Library().find(name);
    return found == Library().end() ? nullptr : &found->second;
}

}  // namespace rt
