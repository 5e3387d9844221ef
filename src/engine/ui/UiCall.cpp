/*
 * Sends a control's event to a target object as a message named by the method, with an argument
 * picked by the binding. The controls' setters call invoke() with their new value, which only a
 * Dynamic binding passes on.
 */
#include "platform/ui/UiCall.h"

#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/World.h"

SKRAAL_CLASS_AS(platform::UiCall, "UiCall") {
    using platform::UiCall;
    c.field("target", &UiCall::target);
    c.field("method", &UiCall::method);
    c.field("argument", &UiCall::argument);
    c.field("intArgument", &UiCall::intArgument);
    c.field("floatArgument", &UiCall::floatArgument);
    c.field("stringArgument", &UiCall::stringArgument);
    c.field("boolArgument", &UiCall::boolArgument);
    c.field("objectArgument", &UiCall::objectArgument);
}

namespace platform {

void UiCall::invoke(const MessageArg& controlValue) const {
    GameObject* object = target.get();
    if (!object) {
        // The log belongs to the world, so without a current one the call ends silently.
        if (World* w = World::current()) w->log().error("ui: the call of \"" + method + "\" has no target");
        return;
    }
    MessageArg arg;
    switch (argument) {
        case UiCallArgument::None:
            // The argument stays as default-constructed.
            break;
        case UiCallArgument::Dynamic:
            // The toggle's state, the slider's value or the dropdown's index, as the control
            // handed it in.
            arg = controlValue;
            break;
        case UiCallArgument::Int:
            arg = intArgument;
            break;
        case UiCallArgument::Float:
            arg = floatArgument;
            break;
        case UiCallArgument::String:
            arg = stringArgument;
            break;
        case UiCallArgument::Bool:
            arg = boolArgument;
            break;
        case UiCallArgument::Object:
            arg = static_cast<Object*>(objectArgument.get());
            break;
    }
    object->sendMessage(method, arg, SendOptions::RequireReceiver);
}

}  // namespace platform
