/*
 * Plays a person's part in the running scene, both in the world and on the screen. To face an
 * object, it tries stand points around it, casts a ray from eye height at each, moves the body to
 * the first with a clear view and then turns the look. Screen actions turn an object or widget
 * into a tap passed to the input or UI service. Nothing is remembered between calls: player,
 * camera and services are looked up when needed.
 */
#include "app/PlayerActions.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "app/ScriptParser.h"
#include "effects/UISlideIn.h"
#include "interaction/Interactor.h"
#include "physics/GameLayers.h"
#include "runtime/character/FirstPersonController.h"
#include "runtime/core/Camera.h"
#include "runtime/core/Layers.h"
#include "runtime/input/InputService.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/PhysicsWorld.h"
#include "runtime/ui/OnScreenButton.h"
#include "runtime/ui/UiService.h"

namespace app {
namespace {

// How far from an object's middle the player stands to reach it.
constexpr float kReach = 1.5f;
// How far above and below the player's height a floor to stand on is looked for.
constexpr float kFloorSearch = 2.0f;
// How far past an object's middle a ray looks for it: its collider may be hit no nearer.
constexpr float kPastAimPoint = 0.5f;

// Within reach of `target` along `side`, on the floor there (or at `height` where there is none): a stand
// point inside the store is above the street.
rt::Vec3 StandPoint(rt::Runtime& runtime, const rt::Vec3& target, const rt::Vec3& side, float height) {
    // The target's own height is dropped: a target at (4, 1, 2) with side +X and height 0 gives
    // (5.5, 0, 2).
    rt::Vec3 stand = rt::Vec3(target.x, height, target.z) + side * kReach;
    const int ground = rt::Layers::NameToLayer("Ground");
    // A negative index means there is no such layer, and it must not reach the shift that builds
    // the mask below.
    if (ground < 0) return stand;
    // The ray starts 2 above the stand point and runs 4 down, so it finds a floor from 2 above to
    // 2 below `height`.
    const auto floor = rt::PhysicsWorld::Of(runtime).Raycast(stand + rt::Vec3(0.0f, kFloorSearch, 0.0f),
                                                             -rt::kUp, 2.0f * kFloorSearch, 1u << ground);
    if (floor) stand.y = floor->point.y;
    return stand;
}

}  // namespace

// A wrong path and a switched-off object fail with different texts, so the caller can tell them
// apart.
rt::Result<rt::SceneObject*> LiveObject(const rt::Runtime& runtime, std::string_view path) {
    rt::SceneObject* object = runtime.FindPath(path);
    if (!object) return rt::Result<rt::SceneObject*>::Failure("there is no object " + Quoted(path));
    if (!object->activeInTree()) return rt::Result<rt::SceneObject*>::Failure(Quoted(path) + " is inactive");
    return object;
}

rt::Vec3 AimPoint(const rt::SceneObject& object) {
    const auto* collider = object.Get<rt::Collider>();
    return collider ? collider->worldCenter() : object.position();
}

// Flattens each candidate and drops those with almost no level length, which could not be
// normalized, such as the first when `from` is straight above the object. The +Z candidate always
// passes, so the list is never empty, and AimAt relies on that. An offset of (3, 2, 4) becomes
// (0.6, 0, 0.8).
std::vector<rt::Vec3> ReachSides(const rt::SceneObject& object, const rt::Vec3& from) {
    const rt::Vec3 candidates[] = {
        from - AimPoint(object), -object.forward(), object.forward(),
        object.right(),          -object.right(),   rt::Vec3(0.0f, 0.0f, 1.0f),
    };
    std::vector<rt::Vec3> sides;
    for (const rt::Vec3& candidate : candidates) {
        const rt::Vec3 level{candidate.x, 0.0f, candidate.z};
        if (glm::length(level) >= 1e-3f) sides.push_back(glm::normalize(level));
    }
    return sides;
}

bool AimMeets(rt::Runtime& runtime, const rt::Vec3& eye, const rt::SceneObject& object) {
    const auto* hands = runtime.FindComponent<Interactor>();
    const rt::Vec3 toAim = AimPoint(object) - eye;
    const float distance = glm::length(toAim);
    // With the eye on the aim point there is no direction to cast in.
    if (distance < 1e-3f) return false;
    // The player's own Interactor decides which layers count, so the test agrees with what the
    // hands can reach; the general aim mask serves scenes without one.
    const std::uint32_t layers = hands ? hands->layerToInteract : GameLayers::AimMask();
    const auto hit = rt::PhysicsWorld::Of(runtime).Raycast(eye, toAim, distance + kPastAimPoint, layers);
    return hit && hit->object == &object;
}

// The sides are tried in order from the body's present position, and the body moves only once
// after the search, so every candidate uses the same starting height.
rt::Status AimAt(rt::Runtime& runtime, const rt::SceneObject& object) {
    auto* player = runtime.FindComponent<rt::FirstPersonController>();
    if (!player) return rt::Status::Failure("there is no player in the scene to aim with");
    const rt::Vec3 target = AimPoint(object);
    rt::SceneObject& body = player->object();
    const rt::Vec3 eyeAbove(0.0f, player->eyeHeight, 0.0f);
    const std::vector<rt::Vec3> sides = ReachSides(object, body.position());
    std::optional<rt::Vec3> clear;
    for (const rt::Vec3& side : sides) {
        const rt::Vec3 candidate = StandPoint(runtime, target, side, body.position().y);
        if (AimMeets(runtime, candidate + eyeAbove, object)) {
            clear = candidate;
            break;
        }
    }
    // When no side gives a clear aim the player still goes to the first one, and the result is Ok;
    // callers that need a clear aim have to test it with AimMeets.
    const rt::Vec3 stand = clear.value_or(StandPoint(runtime, target, sides.front(), body.position().y));
    body.SetPosition(stand);

    // Yaw turns forward (-Z) toward the object; pitch tilts it up.
    const rt::Vec3 toTarget = target - (stand + eyeAbove);
    // Straight ahead along -Z gives 0 degrees, and a target towards +X gives -90.
    const float yaw = glm::degrees(std::atan2(-toTarget.x, -toTarget.z));
    // A target 1.5 away on the level and 1.5 below the eye gives -45 degrees.
    const float pitch = glm::degrees(std::atan2(toTarget.y, glm::length(rt::Vec2(toTarget.x, toTarget.z))));
    player->SetLook(yaw, pitch);
    return rt::Status::Ok();
}

rt::Status TapOn(rt::Runtime& runtime, const rt::SceneObject& object) {
    const rt::Camera* camera = rt::Camera::Active();
    if (!camera) return rt::Status::Failure("no camera shows the world");
    const auto* collider = object.Get<rt::Collider>();
    if (!collider) return rt::Status::Failure(Quoted(object.name()) + " has no collider");
    const rt::Vec3 screen = camera->WorldToScreenPoint(object.TransformPoint(collider->center));
    // A point behind the camera can still yield x and y, so the depth is checked before they are
    // used as a tap.
    if (screen.z <= 0.0f) return rt::Status::Failure(Quoted(object.name()) + " is behind the camera");
    rt::InputService::Of(runtime).Tap({screen.x, screen.y});
    return rt::Status::Ok();
}

bool Settled(const rt::SceneObject& widget) {
    return UISlideIn::IsSettled(widget);
}

rt::Status ClickOn(rt::Runtime& runtime, const rt::SceneObject& widget) {
    if (!Settled(widget)) return rt::Status::Failure(Quoted(widget.name()) + " is still sliding in");
    return rt::UiService::Of(runtime).Click(widget);
}

// Passes over matching controls that have no click point and ends the visit at the first that has
// one. `exists` records that the name was found at all, which picks between the two failure texts.
rt::Result<rt::SceneObject*> ShownControl(rt::Runtime& runtime, std::string_view buttonName) {
    bool exists = false;
    rt::SceneObject* shown = nullptr;
    runtime.VisitAll(rt::Visit::All, [&](const rt::SceneObject& object) {
        auto* control = object.Get<rt::OnScreenButton>();
        if (!control || control->buttonName != buttonName) return true;
        exists = true;
        if (rt::UiService::Of(runtime).ClickPoint(object)) shown = &control->object();
        return shown == nullptr;
    });
    if (shown) return shown;
    return rt::Result<rt::SceneObject*>::Failure(
        exists ? "the on-screen button " + Quoted(buttonName) + " is not shown"
               : "there is no on-screen button " + Quoted(buttonName));
}

}  // namespace app
