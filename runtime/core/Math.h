#pragma once
// Vector and rotation types of the game, and the one axis and angle convention everything uses.
//
// Axes: right-handed, +Y up, +X right, -Z forward (an object with no rotation looks along -Z).
// Euler angles are degrees (x, y, z) about the X, Y and Z axes, applied in the order Z, then X, then Y
// (roll, then pitch, then yaw, each about the parent's fixed axes): q = yaw(y) * pitch(x) * roll(z).
// Positive angles turn counter-clockwise when looking down the axis toward the origin.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rt {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, -1.0f};

// Rotation from Euler angles in degrees (see the convention above).
Quat EulerToQuat(const Vec3& degrees);
// Euler angles in degrees of a rotation, each in [0, 360) like the angles an inspector shows.
Vec3 QuatToEuler(const Quat& rotation);

// Identity rotation.
inline Quat IdentityQuat() {
    return Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

}  // namespace rt
