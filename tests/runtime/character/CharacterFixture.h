#pragma once
// Scenes for character tests: the physics scenes of the physics tests plus the player rig on the layer
// "Rig", whose motor walks through the rig and the layer "Carried", its input and a ledge builder.

#include "runtime/character/CharacterMotor.h"
#include "runtime/character/FirstPersonController.h"
#include "runtime/character/PlayerRig.h"
#include "runtime/input/InputService.h"
#include "tests/support/PhysicsFixture.h"

namespace rt::testing {

class CharacterFixture : public PhysicsFixture {
protected:
    CharacterFixture() {
        Layers::Register("Rig", 22);
        Layers::Register("Carried", 23);
    }

    InputService& input() { return InputService::Of(runtime); }

    static PlayerRigLayers RigLayers() {
        return {.layer = Layers::NameToLayer("Rig"),
                .motorMask = Layers::kEverything & ~Layers::Mask({"Rig", "Carried"})};
    }

    // The rig with its feet at `feet`, looking along -Z.
    SceneObject& Player(const Vec3& feet = Vec3(0.0f)) {
        player_ = &MakePlayerRig(runtime, feet, 0.0f, nullptr, RigLayers());
        return *player_;
    }
    CharacterMotor& motor() { return *player_->Get<CharacterMotor>(); }
    FirstPersonController& controller() { return *player_->Get<FirstPersonController>(); }

    // A block 4 m wide and 6 m deep standing on the floor, `height` tall, its near face at z = `nearZ`.
    SceneObject& Ledge(float height, float nearZ = -1.0f) {
        return Box("Ledge", {0, 0.5f * height, nearZ - 3.0f}, {4, height, 6});
    }

    // Holds the stick at `stick` for `seconds`, then lets go.
    void WalkFor(float seconds, const Vec2& stick = {0, 1}) {
        input().SetJoystick(stick);
        RunFor(seconds);
        input().SetJoystick({0, 0});
    }

    SceneObject* player_ = nullptr;
};

}  // namespace rt::testing
