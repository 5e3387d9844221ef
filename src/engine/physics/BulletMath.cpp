/*
 * Copies vectors, quaternions and poses between the game's types and Bullet's, component by
 * component, with no change of axes or scale. Both sides order a quaternion x, y, z, w.
 */
#include "engine/physics/BulletMath.h"

#include <LinearMath/btTransform.h>

namespace skraal::engine {

btVector3 toBullet(platform::Vector3 v) {
    return {v.x, v.y, v.z};
}
btQuaternion toBullet(platform::Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
btTransform toBullet(platform::Vector3 position, platform::Quaternion rotation) {
    return btTransform(toBullet(rotation), toBullet(position));
}
platform::Vector3 fromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
platform::Quaternion fromBullet(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

}  // namespace skraal::engine
