/*
 * Registers the act record as an asset type under the plain name "ActProperty", without its
 * namespace, and exposes its state, materials, prompt text and kinds by field name.
 */
#include "level/ActProperty.h"

#include "platform/Reflection.h"
#include "platform/render/Material.h"

SKRAAL_CLASS_AS(Skraal::ActProperty, "ActProperty") {
    c.base<platform::Asset>();
    c.field("state", &Skraal::ActProperty::state);
    c.field("objMaterial", &Skraal::ActProperty::objMaterial);
    c.field("mainMaterial", &Skraal::ActProperty::mainMaterial);
    c.field("defaultMaterial", &Skraal::ActProperty::defaultMaterial);
    c.field("text", &Skraal::ActProperty::text);
    c.field("objectName", &Skraal::ActProperty::objectName);
    c.field("type", &Skraal::ActProperty::type);
}
