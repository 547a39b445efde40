#pragma once
// The JSON value type of the game: keys keep their insertion order and numbers are floats, so records
// print their fields in declaration order and a float prints in its shortest form ({"price":12.5}).

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace rt {

using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

}  // namespace rt
