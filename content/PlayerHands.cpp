/*
 * Builds the first-person hands as one group under the eye, each hand a small mesh of boxes with a
 * separate sleeve behind it. Make then hands both to the ViewHands component with the hold point
 * and the walker, and puts the group on the eye's layer last, when its parts exist.
 */
#include "content/PlayerHands.h"

#include <memory>

#include "content/Kit.h"
#include "runtime/character/ViewHands.h"
#include "runtime/core/Layers.h"
#include "runtime/render/MeshRenderer.h"

namespace content {
namespace {

constexpr float kForearmLength = 0.34f;

// A hand lying palm down with its fingers along -Z from the wrist, the thumb on the inner side.
std::shared_ptr<const rt::MeshData> ViewHandMesh(float side) {
    rt::MeshData mesh;
    const auto block = [&mesh](const rt::Vec3& centre, const rt::Vec3& size) {
        rt::Primitives::Append(mesh, rt::Primitives::Box(size), glm::translate(rt::Mat4(1.0f), centre));
    };
    block({0.0f, 0.0f, -0.04f}, {0.075f, 0.03f, 0.085f});
    block({0.0f, -0.01f, -0.1f}, {0.07f, 0.024f, 0.045f});
    // The thumb sits opposite to `side`: the left hand (-1) has it at x = +0.043, the right hand
    // (+1) at -0.043, so both point to the middle.
    block({-side * 0.043f, 0.0f, -0.035f}, {0.022f, 0.022f, 0.05f});
    block({0.0f, 0.0f, 0.015f}, {0.06f, 0.045f, 0.04f});
    return std::make_shared<const rt::MeshData>(std::move(mesh));
}

rt::SceneObject& MakeViewHand(rt::Runtime& runtime, rt::SceneObject& parent, float side) {
    // The sign of `side` picks the name as well as the thumb, so callers pass -1 or 1.
    rt::SceneObject& hand = MakeGroup(runtime, &parent, side < 0.0f ? "LeftHand" : "RightHand");
    auto& skin = hand.Add<rt::MeshRenderer>();
    skin.mesh = ViewHandMesh(side);
    skin.materials = {Paint("sand")};
    rt::Material cloth = Paint("teal");
    cloth.surface = rt::Surface::Fabric;
    cloth.surfaceScale = 0.2f;
    // Half the forearm's length is added to the centre, so the sleeve starts at z = 0.04 and runs
    // back to 0.38; a longer forearm grows away from the hand.
    MakeShape(runtime, &hand, "Sleeve", rt::PrimitiveShape::Box, {0.0f, 0.0f, 0.04f + 0.5f * kForearmLength},
              {0.08f, 0.075f, kForearmLength}, cloth);
    return hand;
}

}  // namespace

rt::SceneObject& PlayerHands::Make(rt::Runtime& runtime, rt::SceneObject& eye, rt::SceneObject& holdPoint,
                                   rt::SceneObject& walker) {
    rt::SceneObject& hands = MakeGroup(runtime, &eye, "Hands");
    auto& pose = hands.Add<rt::ViewHands>();
    pose.leftHand = MakeViewHand(runtime, hands, -1.0f);
    pose.rightHand = MakeViewHand(runtime, hands, 1.0f);
    pose.holdPoint = holdPoint;
    pose.walker = walker;
    (void)PutOnLayer(hands, rt::Layers::LayerName(eye.layer()));
    return hands;
}

}  // namespace content
