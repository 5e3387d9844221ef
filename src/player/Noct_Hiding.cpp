/*
 * Keeps the hidden flag and, when asked, has the HUD icon fade along with it. The flag changes
 * even if the icon was not found or withGUI is false, so hiding never depends on the HUD.
 */
#include "player/Noct_Hiding.h"

#include "platform/Reflection.h"
#include "platform/World.h"

void Noct_Hiding::start() {
    GUI_Indicator = world().find("icon_hiding");
}

// The icon's fader answers "FadeIn" and "FadeOut" by setting its fade flags.
void Noct_Hiding::OnHide(bool withGUI) {
    Hiding = true;
    if (auto* icon = GUI_Indicator.get(); icon && withGUI) icon->sendMessage("FadeIn");
}

void Noct_Hiding::OffHide(bool withGUI) {
    Hiding = false;
    if (auto* icon = GUI_Indicator.get(); icon && withGUI) icon->sendMessage("FadeOut");
}

SKRAAL_CLASS(Noct_Hiding) {
    c.base<platform::Behaviour>();
    c.field("Hiding", &Noct_Hiding::Hiding);
    c.method("OnHide", &Noct_Hiding::OnHide);
    c.method("OffHide", &Noct_Hiding::OffHide);
}
