/*
 * Exercises the single door and the two-leaf store entrance: which way they swing, what prompt
 * they show and when they can be focused. A door is built 2 m ahead of the player, one frame sets
 * it up and lets the focus ray find it, and it is then opened by key, by a direct Interact or by
 * the store's status event. Swing runs the motion to its end before rotations are compared. The
 * entrance registers itself in the static Store::doors, through which Store::CloseDoor reaches it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "interaction/Door.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/Log.h"
#include "saved/SavedPrefs.h"
#include "sound/GameSounds.h"
#include "store/Doors.h"
#include "store/Store.h"
#include "store/StoreStatus.h"
#include "tests/support/InteractionFixture.h"

namespace rt::testing {
namespace {

class DoorTest : public InteractionFixture {
protected:
    // A single door whose leaf stands closed at (0, 0, -2), at yaw 90: the leaf faces -X.
    Door& SingleDoor() {
        SceneObject& frame = Solid("Door", {0, 0, -2});
        auto& door = frame.Add<Door>();
        door.door = runtime.CreateObject("Leaf", &frame);
        // The leaf's closed yaw is 90, not 0, so the two open positions lie 90 degrees to either
        // side of it, at 0 and 180.
        door.door->SetLocalEulerAngles({0, 90, 0});
        return door;
    }

    // The entrance at (0, 0, -2), turned by `yaw`, with its two leaves and its door sound.
    Doors& Entrance(float yaw = 0) {
        SceneObject& entrance = Solid("Entrance", {0, 0, -2});
        entrance.SetEulerAngles({0, yaw, 0});
        auto& doors = entrance.Add<Doors>();
        doors.leftDoor = runtime.CreateObject("Left", &entrance);
        doors.rightDoor = runtime.CreateObject("Right", &entrance);
        auto& sound = runtime.CreateObject("DoorSound", &entrance).Add<AudioSource>();
        // The clip is set directly, so these tests need no sound controller.
        sound.SetClipByName(GameSounds::kDoor);
        doors.doorSound = sound;
        return doors;
    }

    void PlayerAt(const Vec3& position) { interactor->object().SetPosition(position); }
    // Longer than the swing takes, so the checks that follow read a resting leaf.
    void Swing() { RunFor(1.1f); }
    // The text the player sees, as opposed to the value a door holds.
    const std::string& PromptOnScreen() const { return display->promptText->text; }
};

TEST_F(DoorTest, SingleDoorOpensAwayFromThePlayerAndClosesBackToNinety) {
    Door& door = SingleDoor();
    Frames(1);
    ExpectNear(door.doorCenter, {0, 0, -2}, 1e-5f, "door centre");

    // The same door, opened from either side in turn: it swings both ways.
    const struct {
        const char* side;
        Vec3 player;
        float openYaw;
    } cases[] = {
        {"behind the leaf", {2, 0, -2}, 0},
        {"in front of the leaf", {-2, 0, -2}, 180},
    };
    for (const auto& c : cases) {
        PlayerAt(c.player);
        // True means the player is behind the leaf. The closed leaf faces -X, so a player at x = 2
        // is behind it and it opens to yaw 0; at x = -2 it opens to 180.
        EXPECT_EQ(door.DoorToOpenWhichSide(interactor->object()), c.openYaw == 0) << c.side;
        door.Interact(*interactor);
        EXPECT_TRUE(door.isDoorOpen) << c.side;
        EXPECT_EQ(door.promptText, "Close") << c.side;
        Swing();
        ExpectRotation(door.door->localRotation(), {0, c.openYaw, 0}, c.side);

        // Closing asks nothing of the player's side or hands.
        PlayerAt(-c.player);
        // The player has just been mirrored to the other side, x = 2 becoming -2. The hands are
        // full for this one close only, so the next case opens with free hands.
        interactor->isPicked = true;
        door.Interact(*interactor);
        interactor->isPicked = false;
        EXPECT_FALSE(door.isDoorOpen) << c.side;
        EXPECT_EQ(door.promptText, "Open") << c.side;
        Swing();
        ExpectRotation(door.door->localRotation(), {0, 90, 0}, std::string("closed after ") + c.side);
    }
}

TEST_F(DoorTest, FocusShowsTheDoorsPromptNotItsStoredValue) {
    Door& door = SingleDoor();
    // Sets the stored value through the accessor. The screen must keep showing the promptText
    // field, and focusing must not overwrite what was stored.
    door.PromptText("Stored");
    Frames(1);
    EXPECT_TRUE(PromptShown());
    EXPECT_EQ(PromptOnScreen(), "Open");
    EXPECT_EQ(door.PromptText(), "Stored");
    LookAway();
    Frames(1);
    EXPECT_FALSE(PromptShown());

    Log::SetEchoToStderr(false);
    // The accessor answers null and logs a message. The echo is off because that message is
    // expected.
    EXPECT_EQ(door.MeshRenderer(), nullptr);
    Log::SetEchoToStderr(true);
    EXPECT_TRUE(Log::Contains("not implemented"));
}

TEST_F(DoorTest, BothKindsOfDoorShowTheInteractButtonWhileFocused) {
    // Functions rather than finished doors: both kinds stand at the same spot, so each is built
    // only when its own case runs.
    const struct {
        const char* name;
        std::function<Ref<SceneObject>&()> place;  // answers the door's interactButton field
    } cases[] = {
        {"Door", [this]() -> Ref<SceneObject>& { return SingleDoor().interactButton; }},
        {"Entrance", [this]() -> Ref<SceneObject>& { return Entrance().interactButton; }},
    };
    for (const auto& c : cases) {
        Ref<SceneObject>& field = c.place();
        SceneObject& button = runtime.CreateObject("InteractButton");
        button.SetActive(false);
        field = button;
        // The case before ended by looking away, so the view has to be turned back before the
        // frame that focuses the door.
        LookAt({0, 0, -2});
        Frames(1);
        EXPECT_TRUE(button.activeSelf()) << c.name;
        EXPECT_TRUE(PromptShown()) << c.name;
        LookAway();
        Frames(1);
        EXPECT_FALSE(button.activeSelf()) << c.name;
        runtime.Destroy(*runtime.FindPath(c.name));
        runtime.Destroy(button);
        Frames(1);
    }
}

TEST_F(DoorTest, EntranceOpensAwayFromThePlayerAndGetsOutOfTheWay) {
    // The player stands at the origin, the entrance 2 m ahead of it.
    const struct {
        const char* side;
        float entranceYaw;
        float leftYaw;
        float rightYaw;
    } cases[] = {
        {"behind (the entrance faces away)", 0, -90, 90},
        {"in front (the entrance faces the player)", 180, 90, -90},
    };
    for (const auto& c : cases) {
        Doors& doors = Entrance(c.entranceYaw);
        Frames(1);
        EXPECT_EQ(Store::doors.get(), &doors) << c.side;
        EXPECT_TRUE(PromptShown()) << c.side;
        EXPECT_EQ(PromptOnScreen(), "Open") << c.side;

        input.KeyTap("I");
        Frames(1);
        EXPECT_TRUE(doors.isDoorOpen) << c.side;
        EXPECT_EQ(doors.promptText, "Close") << c.side;
        // With its collider off, the open entrance no longer stops the focus ray, which is why the
        // prompt is gone after the swing.
        EXPECT_FALSE(doors.object().Get<BoxCollider>()->enabled()) << c.side;
        Swing();
        ExpectRotation(doors.leftDoor->localRotation(), {0, c.leftYaw, 0}, c.side);
        ExpectRotation(doors.rightDoor->localRotation(), {0, c.rightYaw, 0}, c.side);
        EXPECT_FALSE(PromptShown()) << "the focus ray passes the open doors: " << c.side;

        runtime.Destroy(doors.object());
        Frames(1);
    }
}

TEST_F(DoorTest, OpeningTheStoreOpensTheEntranceFromTheStreet) {
    Doors& doors = Entrance();
    Frames(1);
    // The event reaches the doors during the call, so the results are checked without running a
    // frame.
    StoreStatus::changeStoreStatus.Raise(false);
    EXPECT_FALSE(doors.isDoorOpen) << "closing the store leaves the doors alone";
    StoreStatus::changeStoreStatus.Raise(true);
    EXPECT_TRUE(doors.isDoorOpen);
    EXPECT_FALSE(doors.object().Get<BoxCollider>()->enabled());
    Swing();
    ExpectRotation(doors.leftDoor->localRotation(), {0, -90, 0}, "away from the street behind them");
    ExpectRotation(doors.rightDoor->localRotation(), {0, 90, 0}, "away from the street behind them");
}

TEST_F(DoorTest, OpenEntranceOnlyPlaysItsSound) {
    const struct {
        const char* what;
        float sound;
        bool plays;
    } cases[] = {{"sound on", 2, true}, {"sound off", 1, false}};
    // Sound 2 plays and 1 is silent. The setting is stored before the entrance is built.
    for (const auto& c : cases) {
        SavedPrefs::SetSound(c.sound);
        Doors& doors = Entrance();
        Frames(1);
        doors.Interact(*interactor);
        Swing();
        // Silences the opening sound, so that anything heard below comes from the second Interact.
        doors.doorSound->Stop();

        // Now on the far side, where a closed entrance would swing the other way. The leaf must
        // stay at -90, which shows that an open entrance does not choose a side again.
        PlayerAt({0, 0, -4});
        doors.Interact(*interactor);
        EXPECT_EQ(doors.doorSound->IsPlaying(), c.plays) << c.what;
        EXPECT_TRUE(doors.isDoorOpen) << c.what;
        EXPECT_EQ(doors.promptText, "Close") << c.what;
        EXPECT_FALSE(doors.object().Get<BoxCollider>()->enabled()) << c.what;
        Swing();
        ExpectRotation(doors.leftDoor->localRotation(), {0, -90, 0}, c.what);

        // Back to the start, so the next case opens its entrance from the same side.
        PlayerAt({0, 0, 0});
        runtime.Destroy(doors.object());
        Frames(1);
    }
}

TEST_F(DoorTest, ClosedEntranceCanBeFocusedAndOpenedAgain) {
    Doors& doors = Entrance();
    Frames(1);
    doors.Interact(*interactor);
    Swing();

    Store::CloseDoor();
    EXPECT_FALSE(doors.isDoorOpen);
    EXPECT_EQ(doors.promptText, "Open");
    // The collider has to come back on, or the ray would pass the shut leaves and they could not
    // be opened again by key.
    EXPECT_TRUE(doors.object().Get<BoxCollider>()->enabled());
    Swing();
    ExpectRotation(doors.leftDoor->localRotation(), {0, 0, 0}, "left shut");
    ExpectRotation(doors.rightDoor->localRotation(), {0, 0, 0}, "right shut");
    EXPECT_TRUE(PromptShown());
    EXPECT_EQ(PromptOnScreen(), "Open");

    input.KeyTap("I");
    Frames(1);
    EXPECT_TRUE(doors.isDoorOpen);
    Swing();
    ExpectRotation(doors.leftDoor->localRotation(), {0, -90, 0}, "left open again");
}

TEST_F(DoorTest, CloseDoorWithoutAnEntranceDoesNothing) {
    Frames(1);
    // The reference is static, so after other tests this also shows that none of their entrances
    // is left in it.
    EXPECT_FALSE(Store::doors);
    Store::CloseDoor();
}

}  // namespace
}  // namespace rt::testing
