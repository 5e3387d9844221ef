/*
 * Passes the configured level state or object name on to EventRelay, one method for each; both are
 * registered so they can be called by name.
 */
#include "level/EventSender.h"

#include "platform/Reflection.h"

void EventSender::SendState() {
    EventRelay::eventRelay(state, *this);
}
void EventSender::SendObjectEvent() {
    EventRelay::objectEvent(objectNames, *this);
}

SKRAAL_CLASS(EventSender) {
    c.base<platform::Behaviour>();
    c.field("state", &EventSender::state);
    c.field("objectNames", &EventSender::objectNames);
    c.method("SendState", &EventSender::SendState);
    c.method("SendObjectEvent", &EventSender::SendObjectEvent);
}
