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
#include "runtime/render/Surface.h"

namespace content {

// A texture on a surface (rt::Surface, named in the file) and the metres one repeat of it covers.
struct SurfaceLook {
    rt::Surface surface = rt::Surface::None;
    float scale = 1.0f;
};

// A named box of the street: a slab (its centre and size), a neighbouring block or a planter (standing
// on centre.y), with its colour and an optional texture.
struct StreetBox {
    std::string name;
    rt::Vec3 centre{0.0f};
    rt::Vec3 size{1.0f};
    std::string color;
    SurfaceLook surface;
};

// The shop front on the street side of a block: its shop window under an awning, the door beside it and
// the sign above. `facing` is +1 when the block's front looks along +Z, -1 along -Z.
struct ShopFrontLayout {
    std::string block;
    float facing = 1.0f;
    std::string sign;
    std::string signColor;
    std::string letterColor;
    std::vector<std::string> awningColors;
};

// A car parked by the kerb: where it stands on the road, its turn and its paint.
struct ParkedCarLayout {
    rt::Vec2 at{0.0f};
    float yaw = 0.0f;
    std::string color;
};

// The light of each street lamp, a lamp's pole height, and the lamp's colour, strength and reach.
struct StreetLampLayout {
    float height = 4.2f;
    std::string color;
    float intensity = 1.0f;
    float range = 8.0f;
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
    // The register and the card terminal on the top, out of the items' and the scanner's way.
    rt::Vec2 cashRegister{0.0f};
    rt::Vec2 cardTerminal{0.0f};
    // Where a customer lays its items out, in laying-out order; the counter spot lines up with the first,
    // and a lone item (a television) lies there.
    std::vector<rt::Vec2> itemPositions;
    // The scanner, and the crate past it that scanned items drop into.
    rt::Vec2 scanner{0.0f};
    rt::Vec2 crate{0.0f};
    QueueLayout queue;
};

// Which inside wall a fitting hangs on, and where: `along` the wall from its middle (x on the back wall,
// z on the side walls), its middle `height` above the floor.
enum class StoreWall { Back, Left, Right };
struct WallPlace {
    StoreWall wall = StoreWall::Back;
    float along = 0.0f;
    float height = 1.0f;
};

// A framed poster: its size and its colours (frame, paper, then the shapes of its picture).
struct PosterLayout {
    WallPlace at;
    rt::Vec2 size{1.0f};
    std::vector<std::string> colors;
};

// A display shelf on a wall, above the heads, with boxes of stock on it.
struct WallShelfLayout {
    WallPlace at;
    float length = 1.0f;
};

// The light panels under the ceiling: their size, where they hang (x, z from the store's middle), their
// colour and each lamp's strength and reach.
struct CeilingLightsLayout {
    rt::Vec2 size{1.0f};
    std::vector<rt::Vec2> places;
    std::string color;
    float intensity = 1.0f;
    float range = 6.0f;
};

// What dresses the inside of the store: the mat inside the entrance, the skirting along the walls,
// the ceiling lights, posters and wall shelves.
struct StoreFittingsLayout {
    rt::Vec2 doorMat{1.0f};
    std::string doorMatColor;
    float skirtingHeight = 0.1f;
    std::string skirtingColor;
    CeilingLightsLayout lights;
    std::vector<PosterLayout> posters;
    std::vector<WallShelfLayout> wallShelves;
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
    std::string wallColor, facadeColor, baseColor, roofColor, floorColor, doorColor, signColor, letterColor;
    // The textures of the floor, the walls inside and the brick of the front.
    SurfaceLook floorSurface, wallSurface, facadeSurface;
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
    StoreFittingsLayout fittings;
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
    // Grass strips laid on the pavement, drawn only.
    std::vector<StreetBox> verges;
    std::vector<StreetBox> blocks;
    std::vector<ShopFrontLayout> shopFronts;
    std::vector<rt::Vec2> trees;
    std::vector<StreetBox> planters;
    std::vector<rt::Vec2> lamps;
    StreetLampLayout lamp;
    std::vector<ParkedCarLayout> parkedCars;
    ClockLayout clock;
    DeliverySpotLayout deliverySpot;
    CarLayout car;

    // The shipped file in the data folder.
    static rt::Result<FreeModeLayout> Load();
    // Checks and reads parsed JSON; `source` names it in error messages.
    static rt::Result<FreeModeLayout> Parse(const rt::Json& json, std::string_view source);
};

}  // namespace content
