#pragma once
// "TestRoom": a walled room with a doorway onto a lawn, a few loose boxes, the player and the thumb
// controls, and a button that counts its clicks. The place to try walking, looking, bumping into walls and
// pressing a button. Its numbers are in data/test_room.json.

#include <string_view>

#include "runtime/core/Runtime.h"

namespace content {

class TestRoomScene {
public:
    static constexpr std::string_view kName = "TestRoom";
    static constexpr int kBuildIndex = 90;
    static constexpr std::string_view kFileName = "test_room.json";

    // Builds the scene; a data file that cannot be read or a part that is missing fails it, naming the
    // file and the field.
    static rt::Status Build(rt::Runtime& runtime);
};

}  // namespace content
