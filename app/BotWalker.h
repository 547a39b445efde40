#pragma once
// The autoplay bot's legs and eyes: walks the player, only through the bot's thumbs, to where it can use
// an object, and turns the view until the focus ray rests on it. It walks the navigation mesh where there
// is one (around the shelves and through the doorway) and straight across where there is none (the road),
// and opens a closed door that stands in its way, as a player would.

#include <optional>
#include <string>

#include "app/BotThumbs.h"
#include "runtime/core/Math.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Sequence.h"

namespace rt {
class FirstPersonController;
}

namespace app {

class BotWalker {
public:
    BotWalker(rt::Runtime& runtime, BotThumbs& thumbs) : runtime_(runtime), thumbs_(thumbs) {}

    // Walks to `stand` (a point on the floor; without one, to StandPointFor(target)) and turns until the
    // focus ray rests on `target`. Afterwards aimed() tells whether it does, and problem() what stopped it
    // when not.
    rt::Sequence Approach(rt::Ref<rt::SceneObject> target, std::optional<rt::Vec3> stand);
    bool aimed() const { return aimed_; }
    const std::string& problem() const { return problem_; }

    // Whether the focus ray of the player's view hits `target` now.
    bool AimRestsOn(const rt::SceneObject& target) const;
    // What the focus ray of the player's view hits now, or null.
    rt::SceneObject* ObjectUnderAim() const;

private:
    // Walks to `goal` along the mesh; false when the player got stuck or there is no player.
    rt::Sequence WalkTo(rt::Vec3 goal, float arrival, bool* arrived);
    // Walks in a straight line to `point` (within `arrival` metres); false in `arrived` when stuck. With
    // `untilOnMesh` it stops as soon as the player stands near enough the mesh to find a path.
    rt::Sequence WalkStraight(rt::Vec3 point, float arrival, bool* arrived, bool untilOnMesh = false);
    // Turns the view onto the middle of `target`'s collider, for a second of game time at most.
    rt::Sequence TurnTo(rt::Ref<rt::SceneObject> target);
    // Opens a closed door under the player's aim; true in `opened` when there was one.
    rt::Sequence OpenDoorAhead(bool* opened);

    rt::FirstPersonController* Player() const;
    // Where to stand to use `target`: within reach of its middle, on the mesh, on the player's side when
    // the aim meets it from there, else on the first of ReachSides from which it does.
    rt::Vec3 StandPointFor(const rt::SceneObject& target) const;
    // The nearest point of the mesh, or `point` itself where there is none.
    rt::Vec3 OnMesh(const rt::Vec3& point) const;
    // The look movement that turns the view by the given degrees, at most a swipe's worth.
    rt::Vec2 LookPixels(float yawDegrees, float pitchDegrees) const;

    rt::Runtime& runtime_;
    BotThumbs& thumbs_;
    bool aimed_ = false;
    std::string problem_;
};

}  // namespace app
