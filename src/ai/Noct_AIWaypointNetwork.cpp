/*
 * Registers the patrol route's display settings and its waypoints with the reflection system, on
 * top of the platform behaviour's own.
 */
#include "ai/Noct_AIWaypointNetwork.h"

#include "platform/Reflection.h"

SKRAAL_CLASS(Noct_AIWaypointNetwork) {
    c.base<platform::Behaviour>();
    c.field("DisplayMode", &Noct_AIWaypointNetwork::DisplayMode);
    c.field("UIStart", &Noct_AIWaypointNetwork::UIStart);
    c.field("UIEnd", &Noct_AIWaypointNetwork::UIEnd);
    c.field("Waypoints", &Noct_AIWaypointNetwork::Waypoints);
}
