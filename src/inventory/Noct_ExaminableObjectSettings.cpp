/*
 * Registers the zoom fields by name so that a scene can fill them in; there is no behaviour here.
 */
#include "inventory/Noct_ExaminableObjectSettings.h"

#include "platform/Reflection.h"

SKRAAL_CLASS(Noct_ExaminableObjectSettings) {
    c.base<platform::Behaviour>();
    c.field("MaxZoom", &Noct_ExaminableObjectSettings::MaxZoom);
    c.field("MinZoom", &Noct_ExaminableObjectSettings::MinZoom);
    c.field("canZoom", &Noct_ExaminableObjectSettings::canZoom);
}
