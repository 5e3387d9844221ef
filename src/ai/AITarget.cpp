/*
 * Fills and empties a target record; setting it stamps the running world's time, or 0 when no
 * world is current.
 */
#include "ai/AITarget.h"

#include "platform/Time.h"
#include "platform/World.h"

void AITarget::Set(AITargetType t, platform::Collider* c, platform::Vector3 p, float d) {
    _type = t;
    _collider = c;
    _position = p;
    _distance = d;
    platform::World* world = platform::World::current();
    _time = world ? world->time().time() : 0.0f;
}

void AITarget::Clear() {
    _type = AITargetType::None;
    _collider = nullptr;
    _position = {};
    _distance = INFINITY;
    _time = 0;
}
