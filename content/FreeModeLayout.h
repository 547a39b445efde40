#pragma once
// The numbers of the free-mode scene (data/free_mode.json): the sky and sun, the street around the store,
// the store building and what stands in it (shelves, counter, dust bin, sign, advert screen, dealer), the
// player's start, the day clock, the delivery spot and the player's car. Colours are palette names. Places
// "fromFront" are measured in from the store's front wall, "besideDoor" along it from the entrance's
// middle (+X to the right seen from the street).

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

// The shelves: a grid facing the entrance, its first row along the back wall, then rows across the floor.
// The parts of a shelf's furniture, in metres, and their palette colours: a plinth at the foot, an upright
// at each end, a back panel, the boards, and a price rail along each board's front edge.
struct ShelfFrameLayout {
    float plinth = 0.1f;
    float board = 0.03f;
    float upright = 0.04f;
    float back = 0.02f;
    float rail = 0.05f;
    std::string wood;
    std::string panel;
    std::string plinthColor;
    std::string railColor;
};

// A shelf board: its top, in metres above the shelf's foot, and the slots on it (x, z from the shelf's
// middle) in filling order.
struct ShelfBoardLayout {
    float top = 0.0f;
    std::vector<rt::Vec2> slots;
};

struct ShelfGridLayout {
    rt::Vec3 size{1.0f};
    // At least this many shelves stand; past one per shelf type, the first types again.
    int minimumCount = 1;
    // The x of each column; a row holds one shelf per column.
    std::vector<float> columns;
    // Between the back wall's face and the back row.
    float backWallGap = 0.0f;
    // The z of the second row, and the metres between it and each further row.
    float middleRowZ = 0.0f;
    float rowSpacing = 1.0f;
    // How far in front of a shelf's face a customer stands.
    float customerDistance = 1.0f;
    ShelfFrameLayout frame;
    // The boards of a shelf for boxed and for whole units, lowest first; their slots fill in this order.
    std::vector<ShelfBoardLayout> boxedUnits;
    std::vector<ShelfBoardLayout> wholeUnits;
};

// The open/closed sign on the front wall, its middle this far past the entrance's right edge and this high
// above the floor.
struct StatusSignLayout {
    float pastDoorEdge = 0.0f;
    float height = 0.0f;
};

// The dust bin, standing on the floor.
struct DustBinLayout {
    float x = 0.0f;
    float fromFront = 0.0f;
    rt::Vec3 size{1.0f};
};

// The advert screen on the back wall: its middle (x, height above the floor) and the size of its picture.
struct AdvertScreenLayout {
    rt::Vec2 centre{0.0f};
    rt::Vec2 size{1.0f};
};

// The dealer on the pavement in front of the store, standing on the ground at `groundHeight`.
struct DealerLayout {
    float besideDoor = 0.0f;
    float outFromFront = 0.0f;
    float groundHeight = 0.0f;
};

// The counter view, from the counter's centre on the floor: where the camera is (on the cashier's side,
// above and behind the top, looking down over it at the customer), its turn in degrees and its vertical
// field of view.
struct CounterCameraLayout {
    rt::Vec3 at{0.0f};
    rt::Vec3 turn{0.0f};
    float fieldOfView = 60.0f;
};

// The checkout queue on the customers' side: the first place (the counter spot) this far from the
// counter's face, the places this far apart. The line behind the spot runs along the counter turned `turn`
// degrees away from it, into the aisles, so that from the counter's view it recedes rather than crossing it.
struct QueueLayout {
    int places = 1;
    float fromCounter = 0.0f;
    float spacing = 1.0f;
    float turn = 0.0f;
};

// The checkout counter, its cashier's side towards the front wall. Places on it are from its centre on the
// floor; (x, z) places stand on its surface.
struct CounterLayout {
    float x = 0.0f;
    float fromFront = 0.0f;
    rt::Vec3 size{1.0f};
    // The height of the top's surface, where items rest.
    float surface = 1.0f;
    CounterCameraLayout camera;
    // Where a customer lays its items out, in laying-out order; the counter spot lines up with the first,
    // and a lone item (a television) lies there.
    std::vector<rt::Vec2> itemPositions;
    // The scanner, and the crate past it that scanned items drop into.
    rt::Vec2 scanner{0.0f};
    rt::Vec2 crate{0.0f};
    QueueLayout queue;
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
    ShelfGridLayout shelves;
    StatusSignLayout sign;
    DustBinLayout dustBin;
    AdvertScreenLayout advertScreen;
    DealerLayout dealer;
    CounterLayout counter;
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
