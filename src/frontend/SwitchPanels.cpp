/*
 * Ties a menu object's active state to the toggle beside it through a listener added once in
 * awake.
 */
#include "frontend/SwitchPanels.h"

#include "platform/Reflection.h"
#include "platform/ui/Toggle.h"

void SwitchPanels::awake() {
    auto* toggle = getComponent<platform::Toggle>();
    if (!toggle) return;
    // Holds a Ref to itself, tested on each call, because the toggle may outlive this component.
    toggle->addValueChangedListener([self = platform::Ref<SwitchPanels>(this)](bool on) {
        if (self && self->Menu) self->Menu->setActive(on);
    });
}

SKRAAL_CLASS(SwitchPanels) {
    c.base<platform::Behaviour>();
    c.field("Menu", &SwitchPanels::Menu);
    c.field("Panel", &SwitchPanels::Panel);
}
