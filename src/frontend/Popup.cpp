/*
 * Registers the fields of Popup under their own names for reflection; it has no base class to
 * register because Popup is a plain struct.
 */
#include "frontend/Popup.h"

#include "platform/Audio.h"
#include "platform/Reflection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

SKRAAL_CLASS(Popup) {
    c.field("popupName", &Popup::popupName);
    c.field("panel", &Popup::panel);
    c.field("heading", &Popup::heading);
    c.field("description", &Popup::description);
    c.field("audio", &Popup::audio);
    c.field("btn_ok", &Popup::btn_ok);
    c.field("additionalObjs", &Popup::additionalObjs);
}
