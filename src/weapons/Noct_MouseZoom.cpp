#include "weapons/Noct_MouseZoom.h"

#include "platform/Reflection.h"

SKRAAL_CLASS(Noct_MouseZoom) {
    c.base<platform::Behaviour>();
    c.field("isZoomed", &Noct_MouseZoom::isZoomed);
    c.field("canZoom", &Noct_MouseZoom::canZoom);
}
