#pragma once
// Walks and looks in first person: the movement stick walks the CharacterMotor on this object, look
// movement turns the object (yaw) and tilts the eye object (pitch), and gravity pulls it down.
//
// It works in OnFrame, once per rendered frame with that frame's game delta: the eye camera then moves
// smoothly every frame (physics steps come at their own fixed rate, so moving there would make the view
// judder), and look movement, which is summed per frame, is applied exactly once. For a fixed frame time
// the motion is deterministic; trigger volumes see the new position at the next physics step.
//
// The yaw is read from the object and the pitch from the eye each time they turn, so code may turn or move
// them too. Disabling the component stops everything (no input read, no gravity); enabled again it starts
// from rest wherever its object is then.

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/core/Ref.h"

namespace rt {

class CharacterMotor;
class SceneObject;

class FirstPersonController : public Component {
    COMPONENT_TYPE(FirstPersonController)

    float walkSpeed = 3.0f;         // m/s at full stick
    float lookSensitivity = 0.15f;  // degrees per pixel of look movement
    float pitchLimit = 80.0f;       // degrees above and below level
    float eyeHeight = 1.6f;         // metres from the feet (the object's origin) to the eye; kept there
    Ref<SceneObject> camera;        // the eye: a child carrying the Camera

    // Degrees: yaw of the object about the up axis (positive turns left), pitch of the eye (positive
    // looks up).
    float yaw() const;
    float pitch() const;
    // Turns the object and the eye; the pitch is clamped to ±pitchLimit.
    void SetLook(float yawDegrees, float pitchDegrees);
    // Metres per second along the up axis: negative while falling.
    float verticalSpeed() const { return verticalSpeed_; }

    void OnActivated() override;
    void OnFrame() override;
    void ListFields(FieldList& fields) const override {
        fields("walkSpeed", walkSpeed);
        fields("lookSensitivity", lookSensitivity);
        fields("pitchLimit", pitchLimit);
        fields("eyeHeight", eyeHeight);
        fields("camera", camera);
    }

private:
    void Look(const Vec2& pixels);
    void Walk(CharacterMotor& motor, const Vec2& stick, float delta);

    float verticalSpeed_ = 0.0f;
};

}  // namespace rt
