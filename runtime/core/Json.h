#pragma once
// The JSON value type of the game: keys keep their insertion order and numbers are floats, so records
// print their fields in declaration order and a float prints in its shortest form ({"price":12.5}).
//
// Text from outside is read with ParseJson, which refuses an object that has the same key twice: Json
// would keep the last value silently, and the record reader could not agree with it on which one counts.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

// One level of the path the JSON readers name in errors, as in "target[2].price".
struct JsonPathStep {
    bool array = false;
    std::size_t index = 0;  // arrays: the element being read
    std::string key;        // objects: the member being read
};

// Appends "[2]" for an array element and ".price" for an object member (no dot at the start of the
// path; an empty key adds nothing).
void AppendJsonPathStep(std::string& path, const JsonPathStep& step);

// The error for the object at `path` ("" for the whole text) that has `key` twice:
// target[2]: duplicate key "price".
std::string DuplicateKeyError(const std::string& path, std::string_view key);

// Thrown by ParseJson; what() is the DuplicateKeyError text.
class JsonDuplicateKey : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Json::parse(text), except that an object with the same key twice throws JsonDuplicateKey. Malformed
// text throws Json::parse_error and a number beyond a float Json::out_of_range, as Json::parse does.
Json ParseJson(std::string_view text);

}  // namespace rt
