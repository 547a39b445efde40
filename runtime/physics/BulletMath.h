#pragma once
// Conversions between the game's vectors and Bullet's, for the .cpp files of this folder (which include
// the Bullet headers themselves).

#include "runtime/core/Math.h"

class btVector3;
class btQuaternion;
class btTransform;

namespace rt::bullet {

btVector3 ToBullet(const Vec3& v);
btQuaternion ToBullet(const Quat& q);
btTransform ToBullet(const Vec3& position, const Quat& rotation);
Vec3 FromBullet(const btVector3& v);
Quat FromBullet(const btQuaternion& q);

}  // namespace rt::bullet
