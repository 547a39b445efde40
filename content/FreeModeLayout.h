#pragma once
// The numbers of the free-mode scene (data/free_mode.json): the sky and sun, the street around the store,
// the store building, the player's start, the day clock, the delivery spot and the player's car. Colours are
// palette names.

#include <string>
#include <string_view>
#include <vector>

#include "content/Kit.h"
#include "runtime/core/Json.h"
#include "runtime/core/Math.h"
#include "runtime/core/Result.h"

namespace content {

// A named box of the street: a slab (its centre and size) or a neighbouring block (standing on y = 0).
struct StreetBox {
    std::string name;
    rt::Vec3 centre{0.0f};
    rt::Vec3 size{1.0f};
    std::string color;
};

// A flat patch on the ground (road markings), centre and size on the ground plane.
struct GroundPatch {
    rt::Vec2 centre{0.0f};
    rt::Vec2 size{1.0f};
};

// The room behind the store's left wall, reached through a single door in that wall.
struct BackRoomLayout {
    // Along the left wall: `offset` is the door's z; `top` its height.
    Opening door;
    // Inside, across from the wall (x) and along it (z), and the height of its walls.
    float depth = 0.0f;
    float length = 0.0f;
    float height = 0.0f;
};

struct StoreLayout {
    rt::Vec3 centre{0.0f};
    // Width (x), wall height (y) and depth (z); the front faces +Z.
    rt::Vec3 size{1.0f};
    float floorHeight = 0.0f;
    float wall = 0.0f;
    Opening door;
    std::vector<Opening> windows;
    BackRoomLayout backRoom;
    std::string wallColor, baseColor, roofColor, floorColor, doorColor, signColor, letterColor;
    std::vector<std::string> awningColors;
    // The word on the sign, and the lines of the ticker under it.
    std::string name;
    std::vector<std::string> tickerLines;
};

// Where ordered boxes are set down: the point on the pavement the places line up around (along its right
// axis once turned by `yaw` degrees) and the metres between the places.
struct DeliverySpotLayout {
    rt::Vec3 centre{0.0f};
    float yaw = 0.0f;
    float boxSpacing = 1.0f;
};

// The store day: from the opening to the closing hour (24-hour dial), each in-game minute lasting
// `secondsPerMinute` seconds of play.
struct ClockLayout {
    int startHour = 10;
    int endHour = 22;
    float secondsPerMinute = 1.0f;
};

// The player's car where it is parked: the ground point it stands on, its turn and its paint.
struct CarLayout {
    rt::Vec3 feet{0.0f};
    float yaw = 0.0f;
    std::string color;
};

struct FreeModeLayout {
    static constexpr std::string_view kFileName = "free_mode.json";

    rt::Vec3 sky{1.0f};
    rt::Vec3 sun{0.0f};
    rt::Vec2 fog{0.0f};
    rt::Vec2 groundSize{1.0f};
    std::string groundColor;
    rt::Vec3 playerFeet{0.0f};
    float playerYaw = 0.0f;
    float playerPitch = 0.0f;
    float mapRadius = 0.0f;
    StoreLayout store;
    std::vector<StreetBox> slabs;
    std::vector<GroundPatch> stripes;
    std::vector<StreetBox> blocks;
    std::vector<rt::Vec2> trees;
    std::vector<rt::Vec2> lamps;
    ClockLayout clock;
    DeliverySpotLayout deliverySpot;
    CarLayout car;

    // The shipped file in the data folder.
    static rt::Result<FreeModeLayout> Load();
    // Checks and reads parsed JSON; `source` names it in error messages.
    static rt::Result<FreeModeLayout> Parse(const rt::Json& json, std::string_view source);
};

}  // namespace content
