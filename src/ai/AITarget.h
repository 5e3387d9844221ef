#pragma once
// A threat or target of an enemy: what it is, the collider it came from, where it was and how far, and
// when it was recorded. Copied by value.
#include <cmath>

#include "ai/AITargetType.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/physics/Collider.h"

class AITarget {
  public:
    AITargetType type() const { return _type; }
    platform::Collider* collider() const { return _collider.get(); }
    platform::Vector3 position() const { return _position; }
    float distance() const { return _distance; }
    void setDistance(float distance) { _distance = distance; }
    // Game time in seconds when the record was set.
    float time() const { return _time; }

    // Stamped with the running game's current time.
    void Set(AITargetType t, platform::Collider* c, platform::Vector3 p, float d);
    // Nothing: no collider, at the origin, infinitely far, never.
    void Clear();

  private:
    AITargetType _type = AITargetType::None;
    platform::Ref<platform::Collider> _collider;
    platform::Vector3 _position{};
    // 0 until the first Clear; a cleared record is infinitely far.
    float _distance = 0;
    float _time = 0;
};
