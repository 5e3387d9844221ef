/*
 * Moves a body towards the current route point on each physics step and advances the index on
 * arrival. Past the last point it does nothing.
 */
#include "inventory/VehicleRouteDriver.h"

#include <cstddef>

#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/World.h"

void VehicleRouteDriver::fixedUpdate() {
    if (!vehicle || nextPoint < 0 || static_cast<std::size_t>(nextPoint) >= route.size()) return;
    const auto& point = route[static_cast<std::size_t>(nextPoint)];
    // An empty entry is skipped at the cost of one step without movement.
    if (!point) {
        ++nextPoint;
        return;
    }
    const platform::Vector3 from = vehicle->position();
    platform::Vector3 to = point->position();
    // Levelled with the vehicle, so points placed higher or lower can still be reached exactly.
    to.y = from.y;
    // At speed 6, a 0.02 s step covers 0.12 units. The move ends at the point instead of
    // overshooting, which lets the equality test below detect arrival.
    const platform::Vector3 next =
        platform::Vector3::moveTowards(from, to, speed * world().time().deltaTime());
    vehicle->movePosition(next);
    if (next == to) ++nextPoint;
}

SKRAAL_CLASS(VehicleRouteDriver) {
    c.base<platform::Behaviour>();
    c.field("vehicle", &VehicleRouteDriver::vehicle);
    c.field("route", &VehicleRouteDriver::route);
    c.field("speed", &VehicleRouteDriver::speed);
    c.field("nextPoint", &VehicleRouteDriver::nextPoint);
}
