/*
 * Holds an on/off state, flips it when pressed and reports each change to the bound calls, then to
 * the listeners.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

#include "platform/Reflection.h"

SKRAAL_CLASS_AS(platform::Toggle, "Toggle") {
    using platform::Toggle;
    c.base<platform::Selectable>();
    c.property("isOn", &Toggle::isOn, &Toggle::setIsOnWithoutNotify);
    c.field("onValueChanged", &Toggle::onValueChanged);
}

namespace platform {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    // Stored before the calls, so one that sets the same state again returns at once.
    isOn_ = on;
    for (const UiCall& call : onValueChanged) call.invoke(on);
    for (const auto& listener : listeners_) listener(on);
}

bool Toggle::press() {
    if (!isInteractable()) return false;
    setIsOn(!isOn_);
    return true;
}

// A named method must be among the bound calls; true means the toggle really flipped.
bool Toggle::click(std::string_view method) {
    bool bound = method.empty() || std::any_of(onValueChanged.begin(), onValueChanged.end(),
                                               [method](const UiCall& c) { return c.method == method; });
    return bound && press();
}

}  // namespace platform
