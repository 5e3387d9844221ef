#pragma once
// Drives a vehicle's kinematic body along a route of points at a steady speed while enabled (the
// vehicle's driving behaviour, switched on while the player is in it). It stops at the last point; the
// vehicle's route volumes along the way do the rest.
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/physics/Rigidbody.h"

class VehicleRouteDriver : public platform::Behaviour {
  public:
    platform::Ref<platform::Rigidbody> vehicle;
    // Points to drive through, in order; the vehicle keeps its height.
    std::vector<platform::Ref<platform::Transform>> route;
    // Units per second.
    float speed = 6;
    // The point driven to now.
    int nextPoint = 0;

    void fixedUpdate() override;
};
