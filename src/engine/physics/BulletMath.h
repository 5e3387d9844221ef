#pragma once
// Conversions between the game's value types and Bullet's (for the .cpp files that include Bullet).
#include "platform/Math.h"

class btVector3;
class btQuaternion;
class btTransform;

namespace skraal::engine {

btVector3 toBullet(platform::Vector3 v);
btQuaternion toBullet(platform::Quaternion q);
btTransform toBullet(platform::Vector3 position, platform::Quaternion rotation);
platform::Vector3 fromBullet(const btVector3& v);
platform::Quaternion fromBullet(const btQuaternion& q);

}  // namespace skraal::engine
