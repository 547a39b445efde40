#include "content/StreetPlan.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/Palette.h"
#include "runtime/ui/Pictures.h"

namespace content {
namespace {

// The delivery bay's size on the plan, in metres along the places' line and across it.
const rt::Vec2 kPlanBay{4.0f, 2.0f};
constexpr float kPlanTreeRadius = 1.2f;
constexpr float kPlanDealerRadius = 0.9f;
// Outlines, in metres.
constexpr float kPlanOutline = 0.45f;

// Draws world rectangles and circles (x, z) into the plan's unit square.
class PlanPen {
public:
    explicit PlanPen(const StreetPlan& plan) : plan_(plan) {}

    void Rect(const rt::Vec2& centre, const rt::Vec2& size, const rt::Vec4& color, float rounding = 0.0f) {
        shapes_.push_back(rt::PictureShape::Rect(Unit(centre - 0.5f * size), Unit(centre + 0.5f * size),
                                                 color, rounding / Side()));
    }
    // A rectangle with an outline of another colour round it.
    void OutlinedRect(const rt::Vec2& centre, const rt::Vec2& size, const rt::Vec4& fill,
                      const rt::Vec4& outline) {
        Rect(centre, size + rt::Vec2(2.0f * kPlanOutline), outline, 2.0f * kPlanOutline);
        Rect(centre, size, fill, kPlanOutline);
    }
    // A rectangle turned `yaw` degrees about its centre (anticlockwise seen from above, as the scene turns).
    void TurnedRect(const rt::Vec2& centre, const rt::Vec2& size, float yaw, const rt::Vec4& color) {
        const float angle = glm::radians(yaw);
        const rt::Vec2 across(std::cos(angle), -std::sin(angle));
        const rt::Vec2 along(std::sin(angle), std::cos(angle));
        const rt::Vec2 a = 0.5f * size.x * across;
        const rt::Vec2 b = 0.5f * size.y * along;
        shapes_.push_back(rt::PictureShape::Polygon(
            {Unit(centre - a - b), Unit(centre + a - b), Unit(centre + a + b), Unit(centre - a + b)}, color));
    }
    void Circle(const rt::Vec2& centre, float radius, const rt::Vec4& color) {
        shapes_.push_back(rt::PictureShape::Circle(Unit(centre), radius / Side(), color));
    }
    std::vector<rt::PictureShape> Shapes() && { return std::move(shapes_); }

private:
    rt::Vec2 Unit(const rt::Vec2& world) const { return (world - plan_.min) / (plan_.max - plan_.min); }
    float Side() const { return plan_.max.x - plan_.min.x; }

    const StreetPlan& plan_;
    std::vector<rt::PictureShape> shapes_;
};

rt::Vec2 PlanGround(const rt::Vec3& point) {
    return {point.x, point.z};
}

void PlanStreet(PlanPen& pen, const FreeModeLayout& layout) {
    pen.Rect(rt::Vec2(0.0f), layout.groundSize, Palette::Ui(layout.groundColor));
    for (const StreetBox& slab : layout.slabs)
        pen.Rect(PlanGround(slab.centre), PlanGround(slab.size), Palette::Ui(slab.color));
    for (const GroundPatch& stripe : layout.stripes)
        pen.Rect(stripe.centre, stripe.size, Palette::Ui("paint"));
    for (const StreetBox& block : layout.blocks) {
        pen.OutlinedRect(PlanGround(block.centre), PlanGround(block.size), Palette::Ui(block.color),
                         Palette::Ui("roof"));
    }
    for (const rt::Vec2& tree : layout.trees) pen.Circle(tree, kPlanTreeRadius, Palette::Ui("leaf"));
}

// The store's outline with its floor inside, the back room on its left and a gap for the entrance.
void PlanStore(PlanPen& pen, const StoreLayout& store) {
    const rt::Vec2 centre = PlanGround(store.centre);
    const rt::Vec2 size = PlanGround(store.size);
    const BackRoomLayout& room = store.backRoom;
    const rt::Vec2 roomCentre = centre + rt::Vec2(-0.5f * size.x - 0.5f * room.depth, room.door.offset);
    const rt::Vec4 walls = Palette::Ui("rust");
    pen.OutlinedRect(roomCentre, {room.depth, room.length}, Palette::Ui(store.floorColor), walls);
    pen.OutlinedRect(centre, size, Palette::Ui(store.floorColor), walls);
    const rt::Vec2 door = centre + rt::Vec2(store.door.offset, 0.5f * size.y);
    pen.Rect(door, {store.door.width, 3.0f * kPlanOutline}, Palette::Ui(store.floorColor));
    const rt::Vec2 dealer = door + rt::Vec2(store.dealer.besideDoor, store.dealer.outFromFront);
    pen.Circle(dealer, kPlanDealerRadius + kPlanOutline, Palette::Ui("white"));
    pen.Circle(dealer, kPlanDealerRadius, Palette::Ui("plum"));
}

void PlanDeliveryBay(PlanPen& pen, const DeliverySpotLayout& spot) {
    const rt::Vec2 centre = PlanGround(spot.centre);
    pen.TurnedRect(centre, kPlanBay + rt::Vec2(2.0f * kPlanOutline), spot.yaw, Palette::Ui("mustard"));
    pen.TurnedRect(centre, kPlanBay, spot.yaw, Palette::Ui("tape"));
}

}  // namespace

StreetPlan StreetPlan::Define(const FreeModeLayout& layout) {
    // A square over the whole ground, so that the plan keeps its proportions.
    const float half = 0.5f * std::max(layout.groundSize.x, layout.groundSize.y);
    const StreetPlan plan{rt::Vec2(-half), rt::Vec2(half)};
    PlanPen pen(plan);
    PlanStreet(pen, layout);
    PlanStore(pen, layout.store);
    PlanDeliveryBay(pen, layout.deliverySpot);
    rt::Pictures::Define(std::string(kPicture), std::move(pen).Shapes());
    return plan;
}

}  // namespace content
