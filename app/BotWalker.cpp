#include "app/BotWalker.h"

#include <algorithm>
#include <cmath>

#include "app/PlayerActions.h"
#include "interaction/Door.h"
#include "interaction/Interactor.h"
#include "runtime/character/FirstPersonController.h"
#include "runtime/core/Camera.h"
#include "runtime/core/Layers.h"
#include "runtime/core/Time.h"
#include "runtime/nav/NavigationWorld.h"
#include "runtime/physics/PhysicsWorld.h"
#include "store/Doors.h"

namespace app {
namespace {

// How far from an object's middle the player stands to use it.
constexpr float kStandOff = 1.3f;
// A path corner counts as reached this close; the last point of a walk closer.
constexpr float kCornerArrival = 0.4f;
constexpr float kStandArrival = 0.3f;
// Off the direction of walking by more than this, the player stops and turns first (degrees).
constexpr float kWalkingTurn = 35.0f;
// The largest turn of one frame, in degrees: a quick swipe.
constexpr float kFrameTurn = 9.0f;
// The aim has settled once both angles are this close (degrees).
constexpr float kAimTolerance = 0.3f;
// A walk that gets no closer by kProgress metres in kStuckSeconds of game time is stuck.
constexpr float kProgress = 0.1f;
constexpr double kStuckSeconds = 2.0;
// Game seconds a door takes to swing open.
constexpr float kDoorSwing = 1.2f;

float Wrapped(float degrees) {
    return std::remainder(degrees, 360.0f);
}

rt::Vec3 Flat(const rt::Vec3& v) {
    return {v.x, 0.0f, v.z};
}

// The yaw (positive turns left from -Z) and pitch that look from `eye` at `point`.
rt::Vec2 LookAngles(const rt::Vec3& eye, const rt::Vec3& point) {
    const rt::Vec3 to = point - eye;
    return {glm::degrees(std::atan2(-to.x, -to.z)),
            glm::degrees(std::atan2(to.y, glm::length(rt::Vec2(to.x, to.z))))};
}

// A closed door or pair of doors on `object`.
bool IsClosedDoor(const rt::SceneObject& object) {
    if (const auto* pair = object.Get<Doors>()) return !pair->isDoorOpen;
    if (const auto* door = object.Get<Door>()) return !door->isDoorOpen;
    return false;
}

}  // namespace

rt::Sequence BotWalker::Approach(rt::Ref<rt::SceneObject> target, std::optional<rt::Vec3> stand) {
    aimed_ = false;
    problem_.clear();
    if (!target || !Player()) {
        problem_ = "there is nothing to walk to, or no player to walk with";
        co_return;
    }
    const std::string name = target->name();
    bool arrived = false;
    co_await WalkTo(stand.value_or(StandPointFor(*target)), kStandArrival, &arrived);
    if (target) co_await TurnTo(target);
    if (target && !AimRestsOn(*target)) {
        // Something else under the aim, or out of reach: one step closer, then look again.
        bool closer = false;
        co_await WalkStraight(AimPoint(*target), kStandOff * 0.6f, &closer);
        if (target) co_await TurnTo(target);
    }
    co_await thumbs_.LetGo();
    aimed_ = target && AimRestsOn(*target);
    if (!aimed_)
        problem_ = "could not get " + name + " under the aim" + (arrived ? "" : " (the walk got stuck)");
}

bool BotWalker::AimRestsOn(const rt::SceneObject& target) const {
    return ObjectUnderAim() == &target;
}

rt::SceneObject* BotWalker::ObjectUnderAim() const {
    const auto* hands = runtime_.FindComponent<Interactor>();
    if (!hands || !hands->cam) return nullptr;
    const rt::SceneObject& eye = hands->cam->object();
    const auto hit = rt::PhysicsWorld::Of(runtime_).Raycast(eye.position(), eye.forward(), hands->radius,
                                                            hands->layerToInteract);
    return hit ? hit->object : nullptr;
}

rt::Sequence BotWalker::WalkTo(rt::Vec3 goal, float arrival, bool* arrived) {
    *arrived = false;
    const rt::NavigationWorld& navigation = rt::NavigationWorld::Of(runtime_);
    // Off the mesh (on the road), straight toward the goal until the mesh is near enough to find a path.
    for (int leg = 0; leg < 4 && !*arrived; ++leg) {
        const rt::FirstPersonController* player = Player();
        if (!player) co_return;
        auto path = navigation.HasMesh() ? navigation.FindPath(player->object().position(), goal)
                                         : rt::Result<rt::NavPath>::Failure("no mesh");
        if (!path) {
            co_await WalkStraight(goal, arrival, arrived, navigation.HasMesh());
            continue;
        }
        bool onWay = true;
        for (const rt::Vec3& corner : path.value().corners) {
            co_await WalkStraight(corner, kCornerArrival, &onWay);
            if (!onWay) break;
        }
        if (onWay) co_await WalkStraight(goal, arrival, arrived);
    }
}

rt::Sequence BotWalker::WalkStraight(rt::Vec3 point, float arrival, bool* arrived, bool untilOnMesh) {
    *arrived = false;
    const rt::NavigationWorld& navigation = rt::NavigationWorld::Of(runtime_);
    float closest = 1e9f;
    double progressAt = rt::Time::GameTime();
    while (rt::FirstPersonController* player = Player()) {
        const rt::Vec3 feet = player->object().position();
        const float distance = glm::length(Flat(point - feet));
        if (distance <= arrival) {
            *arrived = true;
            break;
        }
        if (untilOnMesh && navigation.NearestPoint(feet)) break;
        if (distance < closest - kProgress) {
            closest = distance;
            progressAt = rt::Time::GameTime();
        } else if (rt::Time::GameTime() - progressAt > kStuckSeconds) {
            // Stuck: a closed door in front gets opened, anything else ends the walk.
            bool opened = false;
            co_await OpenDoorAhead(&opened);
            if (!opened) break;
            progressAt = rt::Time::GameTime();
            continue;
        }
        const float yaw = LookAngles(feet, point).x;
        const float turn = Wrapped(yaw - player->yaw());
        // The view stays level while walking, so the aim meets the doors on the way.
        thumbs_.Look(LookPixels(turn, -player->pitch()));
        const float forward = std::abs(turn) < kWalkingTurn ? std::clamp(distance / 0.8f, 0.4f, 1.0f) : 0.0f;
        thumbs_.Stick({0.0f, forward});
        co_await rt::WaitNextFrame();
    }
    thumbs_.Stick(rt::Vec2(0.0f));
}

rt::Sequence BotWalker::TurnTo(rt::Ref<rt::SceneObject> target) {
    thumbs_.Stick(rt::Vec2(0.0f));
    // A second or so of game time at most: turning never takes longer.
    for (int frame = 0; frame < 90 && target; ++frame) {
        const rt::FirstPersonController* player = Player();
        if (!player || !player->camera) co_return;
        const rt::Vec2 wanted = LookAngles(player->camera->position(), AimPoint(*target));
        const float yaw = Wrapped(wanted.x - player->yaw());
        const float pitch = wanted.y - player->pitch();
        if (std::abs(yaw) < kAimTolerance && std::abs(pitch) < kAimTolerance) co_return;
        thumbs_.Look(LookPixels(yaw, pitch));
        co_await rt::WaitNextFrame();
    }
}

rt::Sequence BotWalker::OpenDoorAhead(bool* opened) {
    *opened = false;
    rt::SceneObject* ahead = ObjectUnderAim();
    if (!ahead || !IsClosedDoor(*ahead)) co_return;
    const rt::Ref<rt::SceneObject> door(*ahead);
    co_await thumbs_.LetGo();
    if (!door || !AimRestsOn(*door)) co_return;
    if (thumbs_.Use(*door).ok()) {
        *opened = true;
        co_await rt::WaitSeconds(kDoorSwing);
    }
}

rt::FirstPersonController* BotWalker::Player() const {
    return runtime_.FindComponent<rt::FirstPersonController>();
}

rt::Vec3 BotWalker::StandPointFor(const rt::SceneObject& target) const {
    const rt::Vec3 aim = AimPoint(target);
    const rt::FirstPersonController* player = Player();
    const std::vector<rt::Vec3> sides =
        ReachSides(target, player ? player->object().position() : aim - target.forward());
    const rt::Vec3 eyeAbove(0.0f, player ? player->eyeHeight : 0.0f, 0.0f);
    for (const rt::Vec3& side : sides) {
        const rt::Vec3 stand = OnMesh(Flat(aim) + side * kStandOff);
        if (AimMeets(runtime_, stand + eyeAbove, target)) return stand;
    }
    return OnMesh(Flat(aim) + sides.front() * kStandOff);
}

rt::Vec3 BotWalker::OnMesh(const rt::Vec3& point) const {
    const rt::NavigationWorld& navigation = rt::NavigationWorld::Of(runtime_);
    if (!navigation.HasMesh()) return point;
    auto onMesh = navigation.NearestPoint(point);
    return onMesh ? onMesh.value() : point;
}

rt::Vec2 BotWalker::LookPixels(float yawDegrees, float pitchDegrees) const {
    const rt::FirstPersonController* player = Player();
    const float sensitivity = player && player->lookSensitivity > 0.0f ? player->lookSensitivity : 0.15f;
    const float yaw = std::clamp(yawDegrees, -kFrameTurn, kFrameTurn);
    const float pitch = std::clamp(pitchDegrees, -kFrameTurn, kFrameTurn);
    // Look movement turns right for positive x (yaw down) and tilts down for positive y (pitch down).
    return rt::Vec2(-yaw, -pitch) / sensitivity;
}

}  // namespace app
