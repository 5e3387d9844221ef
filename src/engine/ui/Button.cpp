/*
 * Presses a button: bound calls run first, then listeners, and only while it is interactable.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/Reflection.h"

SKRAAL_CLASS_AS(platform::Button, "Button") {
    c.base<platform::Selectable>();
    c.field("onClick", &platform::Button::onClick);
}

namespace platform {

bool Button::press() {
    if (!isInteractable()) return false;
    for (const UiCall& call : onClick) call.invoke({});
    for (const auto& listener : listeners_) listener();
    return true;
}

bool Button::click(std::string_view method) {
    // An empty name accepts any call or listener; a given name must match a call in onClick.
    // Either way press runs them all.
    bool bound = method.empty() ? !onClick.empty() || !listeners_.empty()
                                : std::any_of(onClick.begin(), onClick.end(),
                                              [method](const UiCall& c) { return c.method == method; });
    return bound && press();
}

}  // namespace platform
