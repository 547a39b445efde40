/*
 * Converts vectors, rotations and transforms between the game's types and Bullet's, component by
 * component.
 */
#include "runtime/physics/BulletMath.h"

#include <LinearMath/btTransform.h>

namespace rt::bullet {

btVector3 ToBullet(const Vec3& v) {
    return {v.x, v.y, v.z};
}
btQuaternion ToBullet(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
btTransform ToBullet(const Vec3& position, const Quat& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}
Vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
Quat FromBullet(const btQuaternion& q) {
    // Quat takes w first, whereas Bullet's constructor takes it last.
    return Quat(q.w(), q.x(), q.y(), q.z());
}

}  // namespace rt::bullet
