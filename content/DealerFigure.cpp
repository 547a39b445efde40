/*
 * Builds the standing dealer: a placed group with a box collider, then a FigureBody figure
 * animated with gestures. It gets no navigation agent, so nothing here moves it about.
 */
#include "content/DealerFigure.h"

#include "content/FigureBody.h"
#include "content/Kit.h"
#include "runtime/physics/Collider.h"

namespace content {
namespace {

constexpr FigureLook kDealerLook{.name = "Dealer",
                                 .height = 1.8f,
                                 .speed = 0.0f,
                                 .skin = "sand",
                                 .hair = "charcoal",
                                 .shirt = "white",
                                 .legwear = "ink",
                                 .sleeves = Sleeves::Long,
                                 .jacket = "ink",
                                 .tie = "brick"};
// The collider's full size, not an arm's reach. Its height matches the look's 1.8, so change both
// together.
const rt::Vec3 kDealerReach{0.6f, 1.8f, 0.45f};

}  // namespace

rt::SceneObject& DealerFigure::Make(rt::Runtime& runtime, rt::SceneObject& parent, std::string name,
                                    const rt::Vec3& feet, float yawDegrees, rt::MeshRenderer*& highlight) {
    rt::SceneObject& dealer = MakeGroup(runtime, &parent, std::move(name), feet, {0.0f, yawDegrees, 0.0f});
    auto& collider = dealer.Add<rt::BoxCollider>();
    collider.size = kDealerReach;
    // The box is placed by its middle, so it is raised by half its height, 0.9, to rest on the
    // feet.
    collider.center = {0.0f, 0.5f * kDealerReach.y, 0.0f};
    collider.navRole = rt::NavRole::Obstacle;
    const FigureParts parts = FigureBody::Make(runtime, dealer, kDealerLook);
    FigureBody::Animate(dealer, parts).gestures = true;
    // Only the torso's renderer is handed out, so an aim highlights that part and not the whole
    // figure.
    highlight = parts.torso;
    return dealer;
}

}  // namespace content
