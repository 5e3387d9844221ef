/*
 * Defines the two class-wide subscription lists and the calls that raise events on them. Each call
 * runs the handlers before it returns, handing them the sender by reference.
 */
#include "core/EventRelay.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/World.h"

EventRelay::EventAction EventRelay::OnEventAction;
EventRelay::ObjectEventAction EventRelay::OnObjectEvenAction;

void EventRelay::eventRelay(GameState state, platform::Behaviour& sender) {
    OnEventAction.invoke(state, sender);
}

void EventRelay::objectEvent(Skraal::ObjectNames objectNames, platform::Behaviour& sender) {
    // The enumeration member is logged by name, so KEY reads "ObjectNames ==> KEY".
    sender.world().log().info("ObjectNames ==> " + std::string(platform::enumName(objectNames)) +
                              " caller ==> " + sender.gameObject().name());
    OnObjectEvenAction.invoke(objectNames, sender);
}

SKRAAL_CLASS(EventRelay) {
    c.base<platform::Behaviour>();
}
