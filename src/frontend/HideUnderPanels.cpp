#include "frontend/HideUnderPanels.h"

#include "platform/Reflection.h"

namespace {
bool shown(const platform::GameObject& panel) {
    if (!panel.activeInHierarchy()) return false;
    const platform::Vector3 scale = panel.transform().lossyScale();
    return scale.x != 0.0f && scale.y != 0.0f;
}
}  // namespace

void HideUnderPanels::awake() {
    placedScale_ = transform().localScale();
}

// After the frame's tweens, so a panel that starts to open hides the element in the same frame.
void HideUnderPanels::lateUpdate() {
    const bool hide = anyPanelShown();
    if (hide == hidden_) return;
    hidden_ = hide;
    transform().setLocalScale(hide ? platform::Vector3{0, 0, 0} : placedScale_);
}

bool HideUnderPanels::anyPanelShown() const {
    for (const auto& panel : panels)
        if (panel && shown(*panel)) return true;
    return false;
}

SKRAAL_CLASS(HideUnderPanels) {
    c.base<platform::Behaviour>();
    c.field("panels", &HideUnderPanels::panels);
}
