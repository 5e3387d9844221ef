#include "frontend/Noct_OpenLinkOnClick.h"

#include "platform/Device.h"
#include "platform/Reflection.h"
#include "platform/World.h"

void Noct_OpenLinkOnClick::StartLink() {
    startRoutine("OpenURL");
}

// The device refuses anything but a web address and says so in the log.
platform::Routine Noct_OpenLinkOnClick::OpenURL() {
    if (Delay != 0) co_await platform::waitSeconds(Delay);
    world().device().openUrl(URL);
}

SKRAAL_CLASS(Noct_OpenLinkOnClick) {
    c.base<platform::Behaviour>();
    c.field("URL", &Noct_OpenLinkOnClick::URL);
    c.field("Delay", &Noct_OpenLinkOnClick::Delay);
    c.method("StartLink", &Noct_OpenLinkOnClick::StartLink);
    c.routine("OpenURL", &Noct_OpenLinkOnClick::OpenURL);
}
