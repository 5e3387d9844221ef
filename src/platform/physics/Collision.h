#pragma once
// Reports of the physics step: two colliders that started touching, and the mover running into one.
#include <vector>

#include "platform/Math.h"

namespace platform {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;
    // From the other collider towards this one.
    Vector3 normal;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0;
};

// Given to the behaviours of one side; "other" fields describe the other side.
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    // Velocity of the other side relative to this one, just before they met.
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;
    float relativeSpeed() const { return relativeVelocity.magnitude(); }
};

struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Vector3 point;
    Vector3 normal;
    // The direction of the whole move and its length.
    Vector3 moveDirection;
    float moveLength = 0;
};

}  // namespace platform
